#include "platform/WineRegistry.h"

#include "platform/Text.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace nb {
namespace {

constexpr std::string_view Header = "WINE REGISTRY Version 2";
constexpr unsigned TextType = 1;       // REG_SZ
constexpr unsigned ExpandTextType = 2; // REG_EXPAND_SZ
constexpr unsigned BinaryType = 3;     // REG_BINARY

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

void SkipBlanks(std::string_view text, std::size_t& position)
{
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
}

bool Consume(std::string_view text, std::size_t& position, std::string_view expected)
{
    if (text.substr(position).starts_with(expected)) {
        position += expected.size();
        return true;
    }
    return false;
}

// Reads an escaped text up to its unescaped end character, leaving position behind it.
// Nothing when the line ends first.
std::optional<std::u16string> ParseEscaped(std::string_view line, std::size_t& position,
                                           char endChar)
{
    std::u16string units;
    while (position < line.size()) {
        char c = line[position];
        if (c == endChar) {
            ++position;
            return units;
        }
        if (c != '\\') {
            AppendUtf16(units, DecodeUtf8(line, position));
            continue;
        }
        if (++position == line.size())
            return std::nullopt;
        c = line[position++];
        switch (c) {
        case 'a':
            units += u'\a';
            break;
        case 'b':
            units += u'\b';
            break;
        case 'e':
            units += u'\x1B';
            break;
        case 'f':
            units += u'\f';
            break;
        case 'n':
            units += u'\n';
            break;
        case 'r':
            units += u'\r';
            break;
        case 't':
            units += u'\t';
            break;
        case 'v':
            units += u'\v';
            break;
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            for (; digits < 4 && position < line.size() && HexDigit(line[position]) >= 0; ++digits)
                value = value * 16 + static_cast<unsigned>(HexDigit(line[position++]));
            units += digits == 0 ? u'x' : static_cast<char16_t>(value);
            break;
        }
        default:
            if (IsOctalDigit(c)) {
                unsigned value = static_cast<unsigned>(c - '0');
                for (int digits = 1;
                     digits < 3 && position < line.size() && IsOctalDigit(line[position]); ++digits)
                    value = value * 8 + static_cast<unsigned>(line[position++] - '0');
                units += static_cast<char16_t>(value);
            } else {
                // `\\`, `\"`, `\]` and unknown escapes stand for the character itself.
                --position;
                AppendUtf16(units, DecodeUtf8(line, position));
            }
        }
    }
    return std::nullopt;
}

// Registry text ends at its first NUL, as a program reading it as a string sees it.
RegistryText TextValue(std::u16string_view units)
{
    return {RegistryStatus::Text, Utf16ToUtf8(units.substr(0, units.find(u'\0')))};
}

// A hexadecimal number up to the next non-digit; nothing when there is none or it is absurd.
std::optional<unsigned> ParseHexNumber(std::string_view text, std::size_t& position)
{
    unsigned value = 0;
    const std::size_t start = position;
    for (; position < text.size() && HexDigit(text[position]) >= 0; ++position) {
        if (position - start == 8)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(HexDigit(text[position]));
    }
    if (position == start)
        return std::nullopt;
    return value;
}

// Bytes written as "01,a2,\" with the rest on the next lines; nothing when damaged.
std::optional<std::string> ParseHexBytes(std::string_view line, std::size_t position,
                                         LineReader& lines)
{
    std::string bytes;
    for (;;) {
        SkipBlanks(line, position);
        if (position == line.size())
            return bytes;
        if (line[position] == '\\') {
            SkipBlanks(line, ++position);
            if (position != line.size())
                return std::nullopt;
            if (!lines.Next(line))
                return bytes;
            position = 0;
            continue;
        }
        int value = HexDigit(line[position]);
        if (value < 0)
            return std::nullopt;
        if (++position < line.size() && HexDigit(line[position]) >= 0)
            value = value * 16 + HexDigit(line[position++]);
        bytes += static_cast<char>(value);
        SkipBlanks(line, position);
        if (position < line.size() && line[position] == ',')
            ++position;
        else if (position < line.size() && line[position] != '\\')
            return std::nullopt;
    }
}

std::optional<RegistryText> ParseStringData(std::string_view line, std::size_t position,
                                            unsigned type)
{
    if (!Consume(line, position, "\""))
        return std::nullopt;
    const std::optional<std::u16string> units = ParseEscaped(line, position, '"');
    if (!units)
        return std::nullopt;
    if (type != TextType && type != ExpandTextType)
        return RegistryText{RegistryStatus::NotText, {}};
    return TextValue(*units);
}

// The value after "=": nothing when the line is damaged (Wine skips such a line).
std::optional<RegistryText> ParseData(std::string_view line, std::size_t position,
                                      LineReader& lines)
{
    if (line.substr(position).starts_with('"'))
        return ParseStringData(line, position, TextType);
    if (Consume(line, position, "str:"))
        return ParseStringData(line, position, TextType);
    if (Consume(line, position, "dword:")) {
        const std::optional<unsigned> number = ParseHexNumber(line, position);
        if (!number)
            return std::nullopt;
        return RegistryText{RegistryStatus::NotText, {}};
    }

    const bool isString = Consume(line, position, "str(");
    unsigned type = BinaryType;
    if (isString || Consume(line, position, "hex(")) {
        const std::optional<unsigned> number = ParseHexNumber(line, position);
        if (!number || !Consume(line, position, "):"))
            return std::nullopt;
        type = *number;
    } else if (!Consume(line, position, "hex:")) {
        return std::nullopt;
    }
    if (isString)
        return ParseStringData(line, position, type);

    const std::optional<std::string> bytes = ParseHexBytes(line, position, lines);
    if (!bytes)
        return std::nullopt;
    if (type != TextType && type != ExpandTextType)
        return RegistryText{RegistryStatus::NotText, {}};
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                       static_cast<unsigned char>((*bytes)[i + 1]) << 8);
    return TextValue(units);
}

// The name of a "[key] timestamp" line; nothing when damaged.
std::optional<std::string> ParseKeyName(std::string_view line)
{
    std::size_t position = 1;
    const std::optional<std::u16string> units = ParseEscaped(line, position, ']');
    if (!units)
        return std::nullopt;
    return Utf16ToUtf8(*units);
}

// The name of a value line ('@' is the key's default value), with position left behind "=".
std::optional<std::string> ParseValueName(std::string_view line, std::size_t& position)
{
    std::string name;
    // Behind the '@' or the opening quote.
    position = 1;
    if (!line.starts_with('@')) {
        const std::optional<std::u16string> units = ParseEscaped(line, position, '"');
        if (!units)
            return std::nullopt;
        name = Utf16ToUtf8(*units);
    }
    SkipBlanks(line, position);
    if (!Consume(line, position, "="))
        return std::nullopt;
    SkipBlanks(line, position);
    return name;
}

// Whether key lies below ancestor; a key listed only through its subkeys still exists.
bool IsBelow(std::string_view key, std::string_view ancestor)
{
    return key.size() > ancestor.size() && key[ancestor.size()] == '\\' &&
           EqualIgnoringCase(key.substr(0, ancestor.size()), ancestor);
}

// Where a 32-bit program's view puts a key below Software in a 64-bit prefix; empty for keys
// elsewhere.
std::string Redirected(std::string_view keyPath)
{
    const std::size_t separator = keyPath.find('\\');
    if (separator == std::string_view::npos ||
        !EqualIgnoringCase(keyPath.substr(0, separator), "Software"))
        return {};
    return std::string(keyPath.substr(0, separator)) + "\\Wow6432Node" +
           std::string(keyPath.substr(separator));
}

struct Candidate
{
    std::string Path;
    bool Exists = false;
    RegistryText Value{RegistryStatus::ValueMissing, {}};
};

} // namespace

RegistryText LookUpWineRegistry(std::string_view fileText, std::string_view keyPath,
                                std::string_view valueName)
{
    LineReader lines(fileText);
    std::string_view line;
    if (!lines.Next(line) || line != Header)
        return {};

    std::array<Candidate, 2> candidates{Candidate{Redirected(keyPath)},
                                        Candidate{std::string(keyPath)}};
    bool win64 = false;
    Candidate* current = nullptr;
    while (lines.Next(line)) {
        if (line.starts_with("#arch=")) {
            win64 = line.substr(6) == "win64";
        } else if (line.starts_with('[')) {
            current = nullptr;
            const std::optional<std::string> name = ParseKeyName(line);
            for (Candidate& candidate : candidates) {
                if (!name || candidate.Path.empty())
                    continue;
                if (EqualIgnoringCase(*name, candidate.Path)) {
                    candidate.Exists = true;
                    current = &candidate;
                } else if (IsBelow(*name, candidate.Path)) {
                    candidate.Exists = true;
                }
            }
        } else if (current && (line.starts_with('"') || line.starts_with('@'))) {
            std::size_t position = 0;
            const std::optional<std::string> name = ParseValueName(line, position);
            if (!name || !EqualIgnoringCase(*name, valueName))
                continue;
            if (const std::optional<RegistryText> value = ParseData(line, position, lines))
                current->Value = *value;
        }
    }

    if (win64 && candidates[0].Exists)
        return candidates[0].Value;
    if (candidates[1].Exists)
        return candidates[1].Value;
    return {};
}

bool HasWineRegistryHeader(std::string_view fileText)
{
    LineReader lines(fileText);
    std::string_view line;
    return lines.Next(line) && line == Header;
}

bool MayHoldWineKey(std::string_view fileText, std::string_view keyPath)
{
    return WineKeyScanner(keyPath).Scan(fileText);
}

WineKeyScanner::WineKeyScanner(std::string_view keyPath)
{
    // Wine escapes `\`, `[`, `]`, `"` and bytes outside printable ASCII in key names.
    auto writtenPlain = [](char c) {
        return c >= 0x20 && c < 0x7f && c != '\\' && c != '[' && c != ']' && c != '"';
    };
    std::string_view longest;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        const std::string_view part = keyPath.substr(start, end - start);
        if (part.size() > longest.size() && std::ranges::all_of(part, writtenPlain))
            longest = part;
        start = end + 1;
    }
    m_found = longest.empty();
    for (const char c : longest)
        m_part += AsciiLower(c);
    // The anchor is the part's byte that is rarest in registry text: letters from the rarest in
    // English words on, then anything else. Most pieces hold it seldom, if ever.
    constexpr std::string_view RareFirst = "zqxjkvbpygfwmucldrhsnioate";
    std::size_t bestRank = RareFirst.size();
    for (std::size_t i = 0; i < m_part.size(); ++i) {
        const std::size_t rank = std::min(RareFirst.find(m_part[i]), RareFirst.size());
        if (i == 0 || rank < bestRank) {
            bestRank = rank;
            m_anchor = i;
        }
    }
}

bool WineKeyScanner::Find(std::string_view text) const
{
    if (text.size() < m_part.size())
        return false;
    const char anchor = m_part[m_anchor];
    // Each case of the anchor in turn, found by memchr, which runs far faster than a loop over
    // the bytes.
    for (const char wanted : {anchor, AsciiUpper(anchor)}) {
        const char* const first = text.data() + m_anchor;
        const char* const last = text.data() + text.size() - (m_part.size() - m_anchor - 1);
        for (const char* at = first; at < last;) {
            at = static_cast<const char*>(
                std::memchr(at, wanted, static_cast<std::size_t>(last - at)));
            if (at == nullptr)
                break;
            const char* const start = at - m_anchor;
            if (std::equal(m_part.begin(), m_part.end(), start, [](char wantedByte, char byte) {
                    return AsciiLower(byte) == wantedByte;
                }))
                return true;
            ++at;
        }
        if (AsciiUpper(anchor) == anchor)
            break;
    }
    return false;
}

bool WineKeyScanner::Scan(std::string_view piece)
{
    if (m_found)
        return true;
    const std::size_t keep = m_part.size() - 1;
    // Where the part spans the last piece and this one.
    const std::string seam = m_tail + std::string(piece.substr(0, keep));
    m_found = Find(seam) || Find(piece);
    if (piece.size() >= keep)
        m_tail.assign(piece.substr(piece.size() - keep));
    else
        m_tail = seam.substr(seam.size() - std::min(seam.size(), keep));
    return m_found;
}

} // namespace nb
