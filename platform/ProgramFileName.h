#pragma once

#include <string>
#include <string_view>

namespace nb {

// The file name of a native program called `name`, as this system names programs: name.exe on
// Windows, name elsewhere.
inline std::string ProgramFileName(std::string_view name)
{
#ifdef _WIN32
    return std::string(name) + ".exe";
#else
    return std::string(name);
#endif
}

} // namespace nb
