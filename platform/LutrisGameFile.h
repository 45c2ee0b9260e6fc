#pragma once

#include <string>
#include <string_view>

namespace nb {

// The prefix: entry of a Lutris game file's game: section (the YAML Lutris writes), unquoted,
// or "" when it has none. Throws std::runtime_error naming the line when the entry is damaged
// (see DamagedLine).
std::string PrefixOfLutrisGame(std::string_view text);

} // namespace nb
