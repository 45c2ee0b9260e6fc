#pragma once

#include <filesystem>
#include <string>

namespace nb {

// A file a search could not use, and why ("cannot be read: Permission denied").
struct SearchProblem
{
    std::filesystem::path File;
    std::string Reason;
};

} // namespace nb
