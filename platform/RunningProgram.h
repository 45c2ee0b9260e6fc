#pragma once

#include <filesystem>
#include <string_view>

namespace nb {

// Whether a process of this user runs the Windows program `program` (its host path). On
// Windows: a process whose executable is that file. Elsewhere: a Wine process whose command
// line starts with a program of that file name (letter case aside, as Windows matches names)
// and whose Wine prefix (its WINEPREFIX, else the .wine folder of its HOME) is `winePrefix`.
// A process that cannot be read (another user's) does not count. Never throws.
bool IsProgramRunning(const std::filesystem::path& program,
                      const std::filesystem::path& winePrefix);

// Whether a process of this user runs a native program named `name` (on Windows `name`.exe,
// letter case aside) whose file lies in `folder` or below it: a program that runs from its own
// folder, as Steam's client does, is then told apart from any other of that name. Off Windows
// the program is the first word of its command line, else the file the process executes. A
// process that cannot be read does not count. Never throws.
bool IsProgramRunningIn(std::string_view name, const std::filesystem::path& folder);

} // namespace nb
