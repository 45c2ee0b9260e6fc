#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace nb {

// Far above a real prefix's system.reg (a few MiB); keeps a wrong file from taking the memory.
inline constexpr std::size_t MaxWineRegistryFileBytes = 256u << 20;

// Looks a value up in a Wine registry file such as a prefix's system.reg (see
// LookUpWineRegistry), reading no more than it must: the file is read in pieces and searched
// for the key's bytes (see WineKeyScanner), so that a registry without them, as most are, is
// neither held whole nor parsed. Only a file that may hold the key is read whole, up to
// MaxWineRegistryFileBytes, and parsed.
// Nothing when the file does not begin with the header line of a Wine registry file. Throws
// what ReadFileBytes throws when the file cannot be read, is no regular file or is larger than
// MaxWineRegistryFileBytes.
std::optional<RegistryText> LookUpWineRegistryFile(const std::filesystem::path& file,
                                                   std::string_view keyPath,
                                                   std::string_view valueName);

} // namespace nb
