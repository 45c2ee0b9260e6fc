#pragma once

#include <filesystem>
#include <vector>

namespace nb {

// The arguments the program was started with, after its own name, as paths. Elsewhere they are
// argv as given; on Windows they are read again from the UTF-16 command line, so that any path
// arrives whole whatever the code page. Pass main's argc and argv.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv);

} // namespace nb
