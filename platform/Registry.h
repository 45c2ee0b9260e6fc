#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// What a registry lookup found.
enum class RegistryStatus {
    KeyMissing,   // the key cannot be opened
    ValueMissing, // the key is there, the value is not
    NotText,      // the value is there but holds no text (a number, bytes, a list of texts)
    Text,         // the value holds text: REG_SZ or REG_EXPAND_SZ, taken as stored
};

struct RegistryText
{
    RegistryStatus Status = RegistryStatus::KeyMissing;
    std::string Text; // UTF-8, up to the first NUL; empty unless Status is Text
};

// Reads a text value of HKEY_LOCAL_MACHINE as a 32-bit program sees it, without ever creating
// or changing anything. keyPath is the subkey with its parts separated by one `\` and no
// separator at either end ("SOFTWARE\Vendor\Program").
// On Windows it reads the registry's 32-bit view; a non-empty winePrefix there names a key
// below HKEY_CURRENT_USER that stands in for HKEY_LOCAL_MACHINE, so that tests can write the
// game's key without administrator rights. Elsewhere it reads the file system.reg of the
// Wine prefix winePrefix; a prefix without a readable registry file has no keys. Never throws
// for a missing or damaged registry; on Windows throws std::system_error when the key opens but
// the value cannot be read.
RegistryText ReadMachineText(const std::filesystem::path& winePrefix, std::string_view keyPath,
                             std::string_view valueName);

} // namespace nb
