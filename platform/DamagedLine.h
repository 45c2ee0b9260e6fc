#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nb {

// The error of a configuration file damaged in the given line, for the search to name:
// "is damaged in line 3: what".
inline std::runtime_error DamagedLine(int line, std::string_view what)
{
    return std::runtime_error("is damaged in line " + std::to_string(line) + ": " +
                              std::string(what));
}

} // namespace nb
