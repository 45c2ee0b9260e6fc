#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The prefix: entry of a Lutris game file's game: section (the YAML Lutris writes), unquoted,
// or "" when it has none. Throws std::runtime_error naming the line when the entry is damaged
// (see DamagedLine).
std::string PrefixOfLutrisGame(std::string_view text);

// The slug of the game a Lutris game file configures, as Lutris names the file: "<slug>-<id>.yml"
// (the id a number), or "<slug>.yml" when no number follows the last "-". Taken as found: the
// caller checks it before passing it on.
std::string LutrisSlugOfGameFile(const std::filesystem::path& file);

} // namespace nb
