#pragma once

#include <filesystem>
#include <system_error>

namespace nb {

// The user's messages for files that fail, each naming the file and the system's reason:
// Cannot open file "PATH". REASON
[[noreturn]] void ThrowCannotOpen(const std::filesystem::path& file,
                                  const std::system_error& error);
// Cannot create file "PATH". REASON
[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& file,
                                    const std::system_error& error);
// Unable to write to PATH. REASON
[[noreturn]] void ThrowUnableToWrite(const std::filesystem::path& file,
                                     const std::system_error& error);

} // namespace nb
