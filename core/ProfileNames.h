#pragma once

#include "platform/Text.h"

#include <string_view>

// How profile files compare section and key names: blanks (space, tab) around a name are
// ignored and ASCII letters match in either case, as the platform's profile functions do.
namespace nb {

inline bool SameProfileName(std::string_view a, std::string_view b)
{
    return SameIgnoringAsciiCase(TrimmedBlanks(a), TrimmedBlanks(b));
}

} // namespace nb
