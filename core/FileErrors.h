#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// Throws EditorError when the file is a link that leads outside the folder `home` (see
// LinkTarget), naming where it leads: nothing is written through such a link, which would let a
// link in the game's folder put the editor's text, or a backup of what lies there, anywhere.
// homeName names the folder in the message ("the game's folder"). A link that stays inside
// passes, as does one that leads nowhere (a replacement puts a file in its place).
void RefuseLinkLeadingOut(const std::filesystem::path& file, const std::filesystem::path& home,
                          std::string_view homeName);

// Throws EditorError "Cannot create file" naming the file, which is left as it is, when the
// user made it read-only (see IsReadOnlyFile): no command replaces such a file.
void RefuseReadOnly(const std::filesystem::path& file);

// The whole file as bytes, at most a text buffer's capacity. Throws EditorError "Cannot open
// file" with the path and the reason when it cannot be read or is larger.
std::string ReadTextFileBytes(const std::filesystem::path& file);

} // namespace nb
