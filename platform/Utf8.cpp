#include "platform/Utf8.h"

namespace nb {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

} // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
    } else {
        ++position;
        return Replacement;
    }
    if (text.size() - position < length) {
        ++position;
        return Replacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!IsContinuation(byte)) {
            ++position;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    // Overlong forms and surrogates are not valid UTF-8.
    if (codePoint < smallest || codePoint > 0x10FFFF || IsSurrogate(codePoint)) {
        ++position;
        return Replacement;
    }
    position += length;
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (IsSurrogate(codePoint) || codePoint > 0x10FFFF)
        codePoint = Replacement;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void AppendUtf16(std::u16string& units, char32_t codePoint)
{
    if (IsSurrogate(codePoint) || codePoint > 0x10FFFF)
        codePoint = Replacement;
    if (codePoint < 0x10000) {
        units += static_cast<char16_t>(codePoint);
    } else {
        codePoint -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
        AppendUtf16(units, DecodeUtf8(text, position));
    return units;
}

std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

char32_t FoldCase(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs each capital with the small letter after it; the run from U+0139
    // to U+0148 and from U+0179 to U+017E starts on an odd code point.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F && (c % 2 == 1) == oddRun)
        return c + 1;
    return c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t startA = i;
        const std::size_t startB = j;
        const char32_t x = DecodeUtf8(a, i);
        const char32_t y = DecodeUtf8(b, j);
        // Bytes that are not UTF-8 match only themselves.
        if (x == Replacement || y == Replacement) {
            if (a.substr(startA, i - startA) != b.substr(startB, j - startB))
                return false;
        } else if (FoldCase(x) != FoldCase(y)) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

} // namespace nb
