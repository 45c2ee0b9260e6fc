#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace nb {

// A game path that cannot name a file; the text says why.
class GamePathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The host path of a file that the game names Windows-style, such as GameFolder +
// "\DATA\CHARACTERS\costumes.ini". On Windows it is the same path.
// Elsewhere it is found as Wine finds it in the prefix winePrefix: "X:\..." starts where the
// drive link dosdevices/x: points, and a path that begins with '/' is already a path of this
// machine. `\` and `/` both separate, two in a row count as one, "." and ".." are collapsed
// (never above the root). Each name is then taken as spelled when it exists, else as the one
// name in its folder that matches it case-insensitively (the first in sort order, should
// several match), else as spelled: a file about to be created keeps its spelling.
// Throws GamePathError for a name holding * ? < > | " or a control character, and for a path
// that starts neither with a drive ("X:\") nor with '/'.
std::filesystem::path GameHostPath(const std::filesystem::path& winePrefix,
                                   std::string_view gamePath);

} // namespace nb
