#pragma once

#include "platform/Registry.h"
#include "platform/Text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The lines of a Wine registry file, one at a time, as Wine reads them (see LookUpWineRegistry):
// each takes a line without its line break and answers nothing for a damaged line, which Wine
// skips. Names are UTF-8, their escapes undone.
namespace nb {

// The name of a key line "[Software\\Vendor] 1700000000".
std::optional<std::string> ParseWineKeyName(std::string_view line);

// The name of a value line '"name"=…' ('@' is the key's default value, named ""), with
// position left where its data begins, behind the "=" and any blanks.
std::optional<std::string> ParseWineValueName(std::string_view line, std::size_t& position);

// The data of a value line from position on: the text, or that it is not text. Hex data that
// goes on over lines ending in `\` takes them from `continuation`, as many as it needs; hex data
// cut short by the end of those lines holds the bytes so far.
std::optional<RegistryText> ParseWineValueData(std::string_view line, std::size_t position,
                                               LineReader& continuation);

} // namespace nb
