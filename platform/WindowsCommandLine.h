#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The command line that starts a program on Windows (UTF-8; the caller widens it).
// The program comes first, always in double quotes. A switch (an argument that starts with
// "-" and holds no blank, tab or double quote) follows as it is; every other argument is
// wrapped in double quotes, with the escapes the C runtime's argument splitting undoes:
// a quote inside becomes \" and backslashes before a quote or the closing quote are doubled.
// So `-d`, `C:\a b.nb` and `C:\x\decompiled.ini` give `"prog" -d "C:\a b.nb"
// "C:\x\decompiled.ini"`, the form the game's tools expect.
std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& arguments);

} // namespace nb
