#include "core/LookText.h"

#include "core/Base64Url.h"
#include "core/CharacterTable.h"
#include "core/Crc32.h"
#include "core/EditorError.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace nb {
namespace {

constexpr std::string_view FileHeader = "Nebulark look ";
constexpr std::string_view CodePrefix = "NBL";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The longest name or line a message quotes; a hostile file cannot fill the message box.
constexpr std::size_t QuotedLength = 40;

[[noreturn]] void ThrowNotALook()
{
    throw EditorError("This is not a Nebulark look.");
}

// The text as a message may quote it: at most QuotedLength bytes, every byte that is not
// printable ASCII shown as '?', so no control character or broken UTF-8 reaches the screen.
std::string Quoted(std::string_view text)
{
    std::string quoted;
    for (const char c : text.substr(0, QuotedLength))
        quoted += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > QuotedLength)
        quoted += "...";
    return quoted;
}

// The Character-menu position of the character a look names by key or menu caption.
std::optional<std::size_t> CharacterIndex(std::string_view name)
{
    for (std::size_t i = 0; i < CharacterTable.size(); ++i) {
        if (SameIgnoringAsciiCase(name, CharacterTable[i].Key) ||
            SameIgnoringAsciiCase(name, CharacterTable[i].MenuCaption))
            return i;
    }
    return std::nullopt;
}

// The version a file header or code prefix gives: ASCII digits, not zero. A version too large
// for an int is still one from the future. Throws "not a look" for anything else.
void CheckVersion(std::string_view digits)
{
    if (!AllDigits(digits))
        ThrowNotALook();
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        ThrowNotALook();
    const std::string_view number = digits.substr(first);
    if (number == std::to_string(LookVersion))
        return;
    throw EditorError("This look was made by a newer version of the editor (look version " +
                      Quoted(number) + "); this editor reads look version " +
                      std::to_string(LookVersion) + ". Update the editor to use it.");
}

// Gathers the characters of a look one by one, checks each as it comes and gives them back in
// Character-menu order.
class LookCollector
{
public:
    // Throws EditorError when the name is no character, one already given, or a nickname is
    // missing (empty) or one a costume file cannot hold.
    void Add(std::string_view name, std::string_view head, std::string_view body)
    {
        const std::optional<std::size_t> index = CharacterIndex(name);
        if (!index)
            throw EditorError("This look names a character the editor does not know: \"" +
                              Quoted(name) + "\".");
        const Character& character = CharacterTable[*index];
        const std::string caption(character.MenuCaption);
        if (m_looks[*index])
            throw EditorError("This look names \"" + caption + "\" twice.");
        CheckNickname("head", caption, head);
        CheckNickname("body", caption, body);
        m_looks[*index] =
            CharacterLook{std::string(character.Key), std::string(head), std::string(body)};
    }

    // Throws EditorError when no character was added.
    Looks Result() const
    {
        Looks looks;
        for (const std::optional<CharacterLook>& look : m_looks) {
            if (look)
                looks.push_back(*look);
        }
        if (looks.empty())
            throw EditorError("This look holds no character.");
        return looks;
    }

private:
    static void CheckNickname(std::string_view part, const std::string& caption,
                              std::string_view nickname)
    {
        if (nickname.empty())
            throw EditorError("This look gives no " + std::string(part) + " for " + caption + ".");
        if (!IsCostumeNickname(nickname))
            throw EditorError("This look's " + std::string(part) + " for " + caption + ", \"" +
                              Quoted(nickname) +
                              "\", holds characters a costume file cannot hold.");
    }

    std::array<std::optional<CharacterLook>, CharacterTable.size()> m_looks;
};

// The looks checked and in Character-menu order, as a writer puts them out.
Looks Checked(const Looks& looks)
{
    LookCollector collector;
    for (const CharacterLook& look : looks)
        collector.Add(look.Key, look.Head, look.Body);
    return collector.Result();
}

// The code's data: "Key:head:body" for each character, joined by ';'. Nicknames hold neither.
std::string CodePayload(const Looks& looks)
{
    std::string payload;
    for (const CharacterLook& look : looks) {
        if (!payload.empty())
            payload += ';';
        payload += look.Key + ':' + look.Head + ':' + look.Body;
    }
    return payload;
}

std::string CodeCheck(std::string_view payload)
{
    const std::uint32_t crc = Crc32(payload);
    const std::array<char, 4> bigEndian{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                                        static_cast<char>(crc >> 8), static_cast<char>(crc)};
    return Base64UrlEncode(std::string_view(bigEndian.data(), bigEndian.size()));
}

[[noreturn]] void ThrowDamagedCode()
{
    throw EditorError(
        "This look code is damaged: its check does not match. Copy the whole code again.");
}

// Splits the text at every separator.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// "NBL<version>.<data>.<check>", the text already trimmed and known to start with "NBL".
Looks ReadCode(std::string_view code)
{
    const std::vector<std::string_view> parts = Split(code.substr(CodePrefix.size()), '.');
    CheckVersion(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!IsBase64UrlText(parts[i]))
            ThrowNotALook();
    }
    // Only the alphabet is left: a missing or wrong part is a code cut short or mistyped.
    if (parts.size() != 3)
        ThrowDamagedCode();
    const std::optional<std::string> payload = Base64UrlDecode(parts[1]);
    if (!payload || CodeCheck(*payload) != parts[2])
        ThrowDamagedCode();

    LookCollector collector;
    if (payload->empty())
        return collector.Result();
    for (const std::string_view entry : Split(*payload, ';')) {
        const std::vector<std::string_view> fields = Split(entry, ':');
        if (fields.size() != 3)
            ThrowNotALook();
        collector.Add(fields[0], fields[1], fields[2]);
    }
    return collector.Result();
}

[[noreturn]] void ThrowStrayLine(int number, std::string_view line)
{
    throw EditorError("Line " + std::to_string(number) +
                      " of this look is not a part of a look: \"" + Quoted(line) + "\".");
}

// One [section] of a look file as read so far.
struct FileSection
{
    std::string_view Name;
    std::optional<std::string_view> Head;
    std::optional<std::string_view> Body;
};

Looks ReadFile(std::string_view text)
{
    LineReader reader(text);
    std::string_view line;
    if (!reader.Next(line))
        ThrowNotALook();
    line = TrimmedBlanks(line);
    if (!line.starts_with(FileHeader))
        ThrowNotALook();
    CheckVersion(line.substr(FileHeader.size()));

    LookCollector collector;
    std::optional<FileSection> section;
    const auto closeSection = [&] {
        if (section)
            collector.Add(section->Name, section->Head.value_or(""), section->Body.value_or(""));
    };
    while (reader.Next(line)) {
        const std::string_view trimmed = TrimmedBlanks(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            closeSection();
            section = FileSection{TrimmedBlanks(trimmed.substr(1, trimmed.size() - 2)), {}, {}};
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (!section || equals == std::string_view::npos)
            ThrowStrayLine(reader.Number(), trimmed);
        const std::string_view key = TrimmedBlanks(trimmed.substr(0, equals));
        const std::string_view value = TrimmedBlanks(trimmed.substr(equals + 1));
        std::optional<std::string_view>* part = SameIgnoringAsciiCase(key, "head") ? &section->Head
                                                : SameIgnoringAsciiCase(key, "body")
                                                    ? &section->Body
                                                    : nullptr;
        // A head or body given twice would leave the player guessing which one counts.
        if (!part || part->has_value())
            ThrowStrayLine(reader.Number(), trimmed);
        *part = value;
    }
    closeSection();
    return collector.Result();
}

} // namespace

bool IsCostumeNickname(std::string_view nickname)
{
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    };
    return !nickname.empty() && nickname.size() <= 64 && std::ranges::all_of(nickname, allowed);
}

std::string LookFileText(const Looks& looks)
{
    std::string text = std::string(FileHeader) + std::to_string(LookVersion) + '\n';
    for (const CharacterLook& look : Checked(looks))
        text += '[' + look.Key + "]\nhead = " + look.Head + "\nbody = " + look.Body + '\n';
    return text;
}

std::string LookCode(const Looks& looks)
{
    const std::string payload = CodePayload(Checked(looks));
    return std::string(CodePrefix) + std::to_string(LookVersion) + '.' + Base64UrlEncode(payload) +
           '.' + CodeCheck(payload);
}

Looks ReadLooks(std::string_view text)
{
    if (text.size() > MaxLookBytes)
        throw EditorError(
            "This look is larger than 64 KiB; a look is a few hundred bytes. It was not read.");
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
    if (trimmed.starts_with(CodePrefix))
        return ReadCode(trimmed);
    return ReadFile(text);
}

} // namespace nb
