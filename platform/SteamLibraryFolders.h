#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The library folders that the text of Steam's steamapps/libraryfolders.vdf names, in its order
// (both the file's current form, with a "path" in each library's block, and its older form, a
// path per numbered key). Reads without recursion; a file nested deeper than 32 blocks (Steam
// writes three) counts as damaged. Throws std::runtime_error naming the line when the text is
// damaged (see DamagedLine).
std::vector<std::string> LibraryFoldersOfVdf(std::string_view text);

} // namespace nb
