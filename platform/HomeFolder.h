#pragma once

#include <filesystem>

namespace nb {

// The user's home folder: HOME (else the user database) off Windows, USERPROFILE on Windows.
// Empty when none is known. It reads the process environment.
std::filesystem::path HomeFolder();

} // namespace nb
