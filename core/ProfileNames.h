#pragma once

#include "platform/Text.h"

#include <string_view>

// How profile files compare section and key names: the profile's blanks around a name are
// ignored and ASCII letters match in either case, as the platform's profile functions do.
namespace nb {

// The platform's profile functions take these as blanks: space, tab, CR, LF, vertical tab,
// form feed, and the DOS end-of-file mark (Ctrl+Z). Other bytes, non-ASCII spaces included,
// are text.
constexpr bool IsProfileBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

constexpr std::string_view TrimmedProfileBlanks(std::string_view text)
{
    while (!text.empty() && IsProfileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline bool SameProfileName(std::string_view a, std::string_view b)
{
    return SameIgnoringAsciiCase(TrimmedProfileBlanks(a), TrimmedProfileBlanks(b));
}

} // namespace nb
