#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace nb {

// Far above a real prefix's system.reg (a few MiB); keeps a wrong file from taking long.
inline constexpr std::size_t MaxWineRegistryFileBytes = 256u << 20;

// Looks a value up in a Wine registry file such as a prefix's system.reg (see
// LookUpWineRegistry), read once, in pieces, with WineRegistryLookup: the memory it takes is a
// piece's and the key's own lines', whatever the file's size.
// Nothing when the file does not begin with the header line of a Wine registry file (the rest
// is then not read). Throws what ReadFileBytes throws when the file cannot be read, is no
// regular file or is larger than MaxWineRegistryFileBytes.
std::optional<RegistryText> LookUpWineRegistryFile(const std::filesystem::path& file,
                                                   std::string_view keyPath,
                                                   std::string_view valueName);

} // namespace nb
