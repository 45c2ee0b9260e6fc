/*
 * Parses single key and value lines of a Wine registry text into names and data. A value line
 * takes two calls: ParseWineValueName leaves position behind the "=", and ParseWineValueData goes
 * on from there, drawing further lines from the LineReader only when hex data ends in a backslash.
 * Helpers that take position by reference move it past what they accept. An empty optional means a
 * damaged line, while RegistryStatus::NotText means a well-formed value of another type. Quoted
 * text is gathered as UTF-16 units, because numeric escapes name units, and turned into UTF-8 at
 * the end.
 */
#include "platform/WineRegistryLine.h"

#include "platform/Utf8.h"

namespace nb {
namespace {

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

// Moves position only on a match, so a caller can try one prefix after another from the same
// place. position must not exceed text.size(), since substr throws beyond it.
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
        // A backslash that ends the line escapes nothing, and the end character can no longer
        // follow.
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
        // At most four digits, which fill one unit: \x41 gives 'A', but in \x41b the b counts as a
        // third digit. With no digit behind it the escape is a plain x.
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            for (; digits < 4 && position < line.size() && HexDigit(line[position]) >= 0; ++digits)
                value = value * 16 + static_cast<unsigned>(HexDigit(line[position++]));
            units += digits == 0 ? u'x' : static_cast<char16_t>(value);
            break;
        }
        default:
            // Up to three octal digits, the first already in c: \101 is (1 * 8 + 0) * 8 + 1 = 65,
            // 'A'.
            if (IsOctalDigit(c)) {
                unsigned value = static_cast<unsigned>(c - '0');
                for (int digits = 1;
                     digits < 3 && position < line.size() && IsOctalDigit(line[position]); ++digits)
                    value = value * 8 + static_cast<unsigned>(line[position++] - '0');
                units += static_cast<char16_t>(value);
            } else {
                // `\\`, `\"`, `\]` and unknown escapes stand for the character itself.
                --position;
                // Position is back on the escaped character's first byte, so one of several bytes
                // is decoded whole.
                AppendUtf16(units, DecodeUtf8(line, position));
            }
        }
    }
    return std::nullopt;
}

// Registry text ends at its first NUL, as a program reading it as a string sees it.
RegistryText TextValue(std::u16string_view units)
{
    // Without a NUL, find gives npos and substr keeps all units.
    return {RegistryStatus::Text, Utf16ToUtf8(units.substr(0, units.find(u'\0')))};
}

// A hexadecimal number up to the next non-digit; nothing when there is none or it is absurd.
std::optional<unsigned> ParseHexNumber(std::string_view text, std::size_t& position)
{
    unsigned value = 0;
    const std::size_t start = position;
    for (; position < text.size() && HexDigit(text[position]) >= 0; ++position) {
        // Eight digits fill 32 bits; a ninth would push the first one out of value.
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
    // Each round reads one byte of one or two digits, so "1,a2" gives 01 and a2. A comma may end
    // the data, but two in a row are damage, as the second is no digit.
    for (;;) {
        SkipBlanks(line, position);
        if (position == line.size())
            return bytes;
        if (line[position] == '\\') {
            SkipBlanks(line, ++position);
            // Only blanks may follow the backslash that continues the data.
            if (position != line.size())
                return std::nullopt;
            // line is this function's own copy of the view, so moving it to the next line leaves
            // the caller's line as it was.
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
    // Checked after the text is parsed, so that a damaged line gives nothing whatever its type,
    // rather than NotText.
    if (type != TextType && type != ExpandTextType)
        return RegistryText{RegistryStatus::NotText, {}};
    return TextValue(*units);
}

} // namespace

std::optional<RegistryText> ParseWineValueData(std::string_view line, std::size_t position,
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

    // Read for the other types too: this finds damage and takes their continuation lines from the
    // reader.
    const std::optional<std::string> bytes = ParseHexBytes(line, position, lines);
    if (!bytes)
        return std::nullopt;
    if (type != TextType && type != ExpandTextType)
        return RegistryText{RegistryStatus::NotText, {}};
    // Pairs are low byte first: 41,00,42,00,00,00 gives 'A', 'B' and a NUL, so the text is "AB".
    // An odd last byte is dropped. The casts to unsigned char keep bytes from 80 up from being
    // sign-extended into the other half.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                       static_cast<unsigned char>((*bytes)[i + 1]) << 8);
    return TextValue(units);
}

std::optional<std::string> ParseWineKeyName(std::string_view line)
{
    // Skips the "[" without checking it, so the caller must pass a key line. What follows the "]"
    // is ignored.
    std::size_t position = 1;
    const std::optional<std::u16string> units = ParseEscaped(line, position, ']');
    if (!units)
        return std::nullopt;
    return Utf16ToUtf8(*units);
}

std::optional<std::string> ParseWineValueName(std::string_view line, std::size_t& position)
{
    std::string name;
    // Behind the '@' or the opening quote.
    position = 1;
    // Any first character but '@' is taken for the opening quote. An empty line fails in
    // ParseEscaped, as position 1 is already past its end.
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

} // namespace nb
