#pragma once

#include <filesystem>
#include <string>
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

// The whole file as bytes, at most a text buffer's capacity. Throws EditorError "Cannot open
// file" with the path and the reason when it cannot be read or is larger.
std::string ReadTextFileBytes(const std::filesystem::path& file);

} // namespace nb
