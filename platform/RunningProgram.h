#pragma once

#include <filesystem>

namespace nb {

// Whether a process of this user runs the Windows program `program` (its host path). On
// Windows: a process whose executable is that file. Elsewhere: a Wine process whose command
// line starts with a program of that file name (letter case aside, as Windows matches names)
// and whose Wine prefix (its WINEPREFIX, else the .wine folder of its HOME) is `winePrefix`.
// A process that cannot be read (another user's) does not count. Never throws.
bool IsProgramRunning(const std::filesystem::path& program,
                      const std::filesystem::path& winePrefix);

} // namespace nb
