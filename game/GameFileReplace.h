#pragma once

#include <filesystem>
#include <string_view>

namespace nb {

// Puts text into a file of the game folder. The file it replaces is first kept as <name>.bak
// beside it, once: a .bak already there is never touched, so it keeps the file as it was
// before the editor's first change, and one bad save can always be undone by hand. Then the
// file is replaced safely.
// Throws EditorError naming the file (or its .bak) and the reason; the file is then as it was.
void ReplaceGameFile(const std::filesystem::path& file, std::string_view text);

} // namespace nb
