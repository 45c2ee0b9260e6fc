#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nb {

// The code point that starts at text[position], advancing position past it. A byte that does
// not start a valid, shortest UTF-8 sequence gives U+FFFD and advances by one, so any input is
// read to its end.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

// Appends the code point as UTF-8; a surrogate or a value above U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& text, char32_t codePoint);

// Appends the code point as UTF-16 units; a surrogate or a value above U+10FFFF becomes U+FFFD.
void AppendUtf16(std::u16string& units, char32_t codePoint);

// UTF-8 text as UTF-16 units; bytes that are not UTF-8 become U+FFFD each, as DecodeUtf8 reads
// them.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 units as UTF-8 text: a surrogate pair becomes one code point, a lone surrogate U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// The simple lower-case form of a letter, as Windows and Wine compare names: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic capitals; every other code point is itself.
char32_t FoldCase(char32_t codePoint);

// Whether two UTF-8 names are equal when the case of their letters is ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

} // namespace nb
