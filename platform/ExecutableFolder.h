#pragma once

#include <filesystem>

namespace nb {

// The folder of the running program, as the system names it: the bytes of /proc/self/exe on
// Linux, GetModuleFileNameW's UTF-16 on Windows, so that a folder whose name is not UTF-8 is
// found as it is. Throws std::system_error when the system does not say.
std::filesystem::path ExecutableFolder();

} // namespace nb
