#include "platform/WineRegistry.h"

#include "platform/Text.h"
#include "platform/Utf8.h"
#include "platform/WineRegistryLine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace nb {
namespace {

constexpr std::string_view Header = "WINE REGISTRY Version 2";
constexpr std::size_t npos = std::string_view::npos;

// The line from start to its break (or the text's end), without the break, as LineReader
// hands it out.
std::string_view LineAt(std::string_view text, std::size_t start, std::size_t lineEnd)
{
    std::string_view line = text.substr(start, lineEnd - start);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// Whether hex data may go on in the next line: the line ends in `\` and blanks.
bool EndsInContinuation(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t");
    return last != npos && line[last] == '\\';
}

// Behind `count` lines from position on.
std::size_t AfterLines(std::string_view text, std::size_t position, int count)
{
    for (; count > 0 && position < text.size(); --count) {
        const std::size_t lineEnd = text.find('\n', position);
        position = lineEnd == npos ? text.size() : lineEnd + 1;
    }
    return position;
}

// Whether key lies below ancestor; a key listed only through its subkeys still exists.
bool IsBelow(std::string_view key, std::string_view ancestor)
{
    // The backslash must stand right behind the ancestor's length: `Software\Ab\C` lies below
    // `Software\Ab`, but `Software\Abc` does not.
    return key.size() > ancestor.size() && key[ancestor.size()] == '\\' &&
           EqualIgnoringCase(key.substr(0, ancestor.size()), ancestor);
}

// Where a 32-bit program's view puts a key below Software in a 64-bit prefix; empty for keys
// elsewhere.
std::string Redirected(std::string_view keyPath)
{
    const std::size_t separator = keyPath.find('\\');
    if (separator == npos || !EqualIgnoringCase(keyPath.substr(0, separator), "Software"))
        return {};
    return std::string(keyPath.substr(0, separator)) + "\\Wow6432Node" +
           std::string(keyPath.substr(separator));
}

// The longest part of the key's path that Wine writes unescaped, in lower case: a key line
// of the key or of a key below it holds it, in some case. The redirected path holds it too.
std::string PlainPart(std::string_view keyPath)
{
    // Wine escapes `\`, `[`, `]`, `"` and bytes outside printable ASCII in key names.
    auto writtenPlain = [](char c) {
        return c >= 0x20 && c < 0x7f && c != '\\' && c != '[' && c != ']' && c != '"';
    };
    std::string_view longest;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == npos)
            end = keyPath.size();
        const std::string_view part = keyPath.substr(start, end - start);
        if (part.size() > longest.size() && std::ranges::all_of(part, writtenPlain))
            longest = part;
        start = end + 1;
    }
    std::string lower;
    for (const char c : longest)
        lower += AsciiLower(c);
    return lower;
}

// The part's byte that is rarest in registry text: letters from the rarest in English words
// on, then anything else. Most pieces hold it seldom, if ever.
std::size_t RarestByte(std::string_view part)
{
    constexpr std::string_view RareFirst = "zqxjkvbpygfwmucldrhsnioate";
    std::size_t anchor = 0;
    std::size_t bestRank = RareFirst.size();
    for (std::size_t i = 0; i < part.size(); ++i) {
        const std::size_t rank = std::min(RareFirst.find(part[i]), RareFirst.size());
        if (i == 0 || rank < bestRank) {
            bestRank = rank;
            anchor = i;
        }
    }
    return anchor;
}

} // namespace

// Finds the part in one text, in any case, front to back. Each case of the anchor is found by
// memchr, which runs far faster than a loop over the bytes, and where each is next is kept, so
// that the text is scanned once however often the part is found in it.
class WineRegistryLookup::PartFinder
{
public:
    PartFinder(std::string_view part, std::size_t anchor, std::string_view text)
        : m_part(part), m_anchor(anchor), m_text(text), m_lower(part[anchor]),
          m_upper(AsciiUpper(m_lower)),
          m_last(text.size() < part.size() ? text.data()
                                           : text.data() + text.size() - (part.size() - anchor - 1))
    {
    }

    // Where the part begins at or after from; npos when nowhere. From never goes back.
    std::size_t Next(std::size_t from)
    {
        if (m_text.size() < m_part.size() || from > m_text.size() - m_part.size())
            return npos;
        for (const char* at = m_text.data() + from + m_anchor;;) {
            const char* const lower = Anchor(m_lowerAt, at, m_lower);
            const char* const upper = m_upper == m_lower ? nullptr : Anchor(m_upperAt, at, m_upper);
            const char* const anchor =
                upper == nullptr || (lower != nullptr && lower < upper) ? lower : upper;
            if (anchor == nullptr)
                return npos;
            const char* const start = anchor - m_anchor;
            if (std::equal(m_part.begin(), m_part.end(), start,
                           [](char wanted, char byte) { return AsciiLower(byte) == wanted; }))
                return static_cast<std::size_t>(start - m_text.data());
            at = anchor + 1;
        }
    }

private:
    // The next place of wanted at or after from, searched anew only when the one kept lies
    // before from; nullptr when there is none.
    const char* Anchor(const char*& kept, const char* from, char wanted) const
    {
        if (kept == nullptr || (kept < from && kept != m_last)) {
            kept = from < m_last ? static_cast<const char*>(std::memchr(
                                       from, wanted, static_cast<std::size_t>(m_last - from)))
                                 : nullptr;
            if (kept == nullptr)
                kept = m_last;
        }
        return kept == m_last ? nullptr : kept;
    }

    std::string_view m_part;
    std::size_t m_anchor;
    std::string_view m_text;
    char m_lower;
    char m_upper;
    const char* m_last;              // behind the last place the anchor can have
    const char* m_lowerAt = nullptr; // where each case is next; nullptr: not searched yet,
    const char* m_upperAt = nullptr; // m_last: nowhere
};

RegistryText LookUpWineRegistry(std::string_view fileText, std::string_view keyPath,
                                std::string_view valueName)
{
    WineRegistryLookup lookup(keyPath, valueName);
    lookup.Read(fileText);
    return lookup.Finish().value_or(RegistryText{});
}

WineRegistryLookup::WineRegistryLookup(std::string_view keyPath, std::string_view valueName)
    : m_valueName(valueName), m_candidates{Candidate{Redirected(keyPath)},
                                           Candidate{std::string(keyPath)}},
      m_part(PlainPart(keyPath))
{
    if (m_part.empty())
        m_part = "[";
    m_anchor = RarestByte(m_part);
}

bool WineRegistryLookup::Read(std::string_view piece)
{
    if (m_mode == Mode::NotRegistry)
        return false;
    if (m_waiting) {
        m_held.append(piece);
        if (!HeldValueEnds())
            return true;
        m_waiting = false;
        Process(std::exchange(m_held, {}), false);
        return m_mode != Mode::NotRegistry;
    }
    if (m_skipping) {
        const std::size_t lineEnd = piece.find('\n');
        if (lineEnd == npos)
            return true;
        piece.remove_prefix(lineEnd + 1);
        m_skipping = false;
    }
    if (!m_held.empty()) {
        const std::size_t lineEnd = piece.find('\n');
        if (lineEnd == npos) {
            Keep(piece);
            return m_mode != Mode::NotRegistry;
        }
        m_held.append(piece.substr(0, lineEnd + 1));
        piece.remove_prefix(lineEnd + 1);
        Process(std::exchange(m_held, {}), false);
        // The held line began a value whose data goes on in this piece.
        if (m_waiting)
            return Read(piece);
    }
    Process(piece, false);
    return m_mode != Mode::NotRegistry;
}

// Whether the held value's hex data ends in the lines held: at a line that does not go on.
// Each line is looked at once, however many pieces the data takes.
bool WineRegistryLookup::HeldValueEnds()
{
    for (;;) {
        const std::size_t lineEnd = m_held.find('\n', m_heldChecked);
        if (lineEnd == npos)
            return false;
        const bool goesOn = EndsInContinuation(LineAt(m_held, m_heldChecked, lineEnd));
        m_heldChecked = lineEnd + 1;
        if (!goesOn)
            return true;
    }
}

std::optional<RegistryText> WineRegistryLookup::Finish()
{
    m_waiting = false;
    if (!m_held.empty())
        Process(std::exchange(m_held, {}), true);
    if (m_mode == Mode::Header || m_mode == Mode::NotRegistry)
        return std::nullopt;
    if (m_win64 && m_candidates[0].Exists)
        return m_candidates[0].Value;
    if (m_candidates[1].Exists)
        return m_candidates[1].Value;
    return RegistryText{};
}

// Reads the text's lines from its start, which is a line's; atEnd: the text ends the file.
void WineRegistryLookup::Process(std::string_view text, bool atEnd)
{
    PartFinder finder(m_part, m_anchor, text);
    std::size_t position = 0;
    while (position < text.size() && m_mode != Mode::NotRegistry) {
        std::size_t start = position;
        if (m_mode == Mode::Hunting) {
            start = NextKeyLine(text, position, finder, atEnd);
            if (start == text.size())
                return;
        }
        const std::size_t lineEnd = text.find('\n', start);
        if (lineEnd == npos && !atEnd) {
            KeepOrSkip(text.substr(start));
            return;
        }
        const std::size_t next = lineEnd == npos ? text.size() : lineEnd + 1;
        const std::string_view line = LineAt(text, start, lineEnd == npos ? text.size() : lineEnd);
        position = next;
        switch (m_mode) {
        case Mode::Header:
            m_mode = line == Header ? Mode::Preamble : Mode::NotRegistry;
            break;
        case Mode::Preamble:
            if (line.starts_with("#arch="))
                m_win64 = line.substr(6) == "win64";
            else if (line.starts_with('['))
                ReadKeyLine(line);
            break;
        case Mode::Hunting:
            ReadKeyLine(line);
            break;
        case Mode::Section:
            if (line.starts_with('['))
                ReadKeyLine(line);
            else if (line.starts_with('"') || line.starts_with('@'))
                position = ReadValueLine(text, start, next, line, atEnd);
            break;
        case Mode::NotRegistry:
            break;
        }
    }
}

// The start of the next key line that holds the part, or of a last, unfinished line that may
// be such a key line; the text's size when there is none.
std::size_t WineRegistryLookup::NextKeyLine(std::string_view text, std::size_t position,
                                            PartFinder& finder, bool atEnd)
{
    for (std::size_t found = finder.Next(position); found != npos; found = finder.Next(position)) {
        const std::size_t lineBreak = text.rfind('\n', found);
        const std::size_t lineStart =
            lineBreak == npos || lineBreak < position ? position : lineBreak + 1;
        if (text[lineStart] == '[')
            return lineStart;
        // The part in a value or comment: the rest of that line does not matter either.
        const std::size_t lineEnd = text.find('\n', found);
        if (lineEnd == npos)
            break;
        position = lineEnd + 1;
    }
    const std::size_t lastBreak = text.rfind('\n');
    const std::size_t lastLine =
        lastBreak == npos || lastBreak < position ? position : lastBreak + 1;
    if (lastLine < text.size() && text[lastLine] == '[')
        return lastLine;
    m_skipping = lastLine < text.size() && !atEnd;
    return text.size();
}

// Reads the value line at start, whose line ends at next, in the key's section; behind the
// lines it took. When its hex data may go on past the text, the lines from start on are held
// until the piece where it ends, and read again then.
std::size_t WineRegistryLookup::ReadValueLine(std::string_view text, std::size_t start,
                                              std::size_t next, std::string_view line, bool atEnd)
{
    std::size_t position = 0;
    const std::optional<std::string> name = ParseWineValueName(line, position);
    if (!name || !EqualIgnoringCase(*name, m_valueName))
        return next;
    std::size_t end = next;
    bool goesOn = EndsInContinuation(line);
    while (goesOn && end < text.size()) {
        const std::size_t lineEnd = text.find('\n', end);
        if (lineEnd == npos && !atEnd)
            break;
        const std::size_t stop = lineEnd == npos ? text.size() : lineEnd;
        goesOn = EndsInContinuation(LineAt(text, end, stop));
        end = lineEnd == npos ? text.size() : lineEnd + 1;
    }
    if (goesOn && !atEnd) {
        Keep(text.substr(start));
        m_waiting = true;
        m_heldChecked = end - start;
        return text.size();
    }
    LineReader continuation(text.substr(next, end - next));
    if (const std::optional<RegistryText> value = ParseWineValueData(line, position, continuation))
        m_candidates[m_current].Value = *value;
    return AfterLines(text, next, continuation.Number());
}

void WineRegistryLookup::ReadKeyLine(std::string_view line)
{
    m_mode = Mode::Hunting;
    if (PartFinder(m_part, m_anchor, line).Next(0) == npos)
        return;
    const std::optional<std::string> name = ParseWineKeyName(line);
    if (!name)
        return;
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        Candidate& candidate = m_candidates[i];
        if (candidate.Path.empty())
            continue;
        if (EqualIgnoringCase(*name, candidate.Path)) {
            candidate.Exists = true;
            m_current = i;
            m_mode = Mode::Section;
        } else if (IsBelow(*name, candidate.Path)) {
            candidate.Exists = true;
        }
    }
}

// Holds the start of an unfinished line when its mode reads such a line; else the rest of it
// is skipped in the next piece.
void WineRegistryLookup::KeepOrSkip(std::string_view lineStart)
{
    const bool read = m_mode == Mode::Header || m_mode == Mode::Section ||
                      lineStart.starts_with('[') ||
                      (m_mode == Mode::Preamble && lineStart.starts_with('#'));
    if (read)
        Keep(lineStart);
    else
        m_skipping = true;
}

void WineRegistryLookup::Keep(std::string_view text)
{
    m_held.append(text);
    // A first line longer than the header's is not the header.
    if (m_mode == Mode::Header && m_held.size() > Header.size() + 1)
        m_mode = Mode::NotRegistry;
}

} // namespace nb
