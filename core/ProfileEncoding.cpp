#include "core/ProfileEncoding.h"

#include "platform/Utf8.h"

namespace nb {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

bool IsUtf16(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16Le || encoding == ProfileEncoding::Utf16Be;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The three bytes UTF-8 would give a surrogate if it allowed one.
void AppendLoneSurrogate(std::string& text, char16_t unit)
{
    text += static_cast<char>(0xE0 | (unit >> 12));
    text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (unit & 0x3F));
}

// The lone surrogate whose three bytes begin at text[position], or 0.
char16_t LoneSurrogateAt(std::string_view text, std::size_t position)
{
    if (text.size() - position < 3 || static_cast<unsigned char>(text[position]) != 0xED)
        return 0;
    const auto second = static_cast<unsigned char>(text[position + 1]);
    const auto third = static_cast<unsigned char>(text[position + 2]);
    if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80)
        return 0;
    return static_cast<char16_t>(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F));
}

std::string Utf16BytesAsText(std::string_view bytes, bool bigEndian)
{
    const auto unitAt = [&](std::size_t index) {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendLoneSurrogate(text, unit);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

void AppendUtf16Bytes(std::string& bytes, std::string_view text, bool bigEndian)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        if (const char16_t lone = LoneSurrogateAt(text, position)) {
            units += lone;
            position += 3;
        } else {
            AppendUtf16(units, DecodeUtf8(text, position));
        }
    }
    bytes.reserve(bytes.size() + 2 * units.size());
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
}

} // namespace

ProfileText DecodeProfileText(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with(Utf8Mark))
        return {ProfileEncoding::Utf8, bytes.substr(Utf8Mark.size()), ""};
    for (const bool bigEndian : {false, true}) {
        if (!view.starts_with(bigEndian ? Utf16BeMark : Utf16LeMark))
            continue;
        const std::string_view units = view.substr(2);
        return {bigEndian ? ProfileEncoding::Utf16Be : ProfileEncoding::Utf16Le,
                Utf16BytesAsText(units, bigEndian),
                std::string(units.substr(units.size() & ~std::size_t{1}))};
    }
    return {ProfileEncoding::Ansi, std::move(bytes), ""};
}

std::string EncodeProfileText(const ProfileText& text)
{
    switch (text.Encoding) {
    case ProfileEncoding::Ansi:
        return text.Text;
    case ProfileEncoding::Utf8:
        return std::string(Utf8Mark) + text.Text;
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be:
        break;
    }
    const bool bigEndian = text.Encoding == ProfileEncoding::Utf16Be;
    std::string bytes(bigEndian ? Utf16BeMark : Utf16LeMark);
    AppendUtf16Bytes(bytes, text.Text, bigEndian);
    return bytes + text.OddByte;
}

std::string StorableProfileText(ProfileEncoding encoding, std::string_view text)
{
    if (!IsUtf16(encoding))
        return std::string(text);
    std::string storable;
    storable.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
        AppendUtf8(storable, DecodeUtf8(text, position));
    return storable;
}

} // namespace nb
