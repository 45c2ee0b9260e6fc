#pragma once

#include <algorithm>
#include <string_view>

// How profile files compare section and key names: blanks (space, tab) around a name are
// ignored and ASCII letters match in either case, as the platform's profile functions do.
namespace nb {

inline std::string_view TrimmedBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameProfileName(std::string_view a, std::string_view b)
{
    a = TrimmedBlanks(a);
    b = TrimmedBlanks(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace nb
