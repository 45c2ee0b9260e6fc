#include "core/ProfileFile.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileLine.h"
#include "core/ProfileNames.h"
#include "core/TextBuffer.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <optional>

namespace nb {
namespace {

constexpr std::string_view CrLf = "\r\n";

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The name in the file is trimmed before its NUL, the name asked for after: blanks before a
// NUL count, as they do for the platform.
bool NameMatches(std::string_view inFile, std::string_view asked)
{
    return SameIgnoringAsciiCase(inFile, TrimmedProfileBlanks(asked));
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path file) : m_file(std::move(file))
{
    try {
        m_text = DecodeProfileText(ReadFileBytes(m_file, TextBuffer::Capacity));
    } catch (const FileTooLargeError&) {
        throw EditorError("Cannot open file \"" + PathText(m_file) + "\". It is larger than " +
                          std::to_string(TextBuffer::Capacity >> 20) +
                          " MiB, too large for a settings file.");
    } catch (const std::system_error& error) {
        // A file that is not there yet reads as empty, as the platform's profile functions do.
        if (error.code() != std::errc::no_such_file_or_directory &&
            error.code() != std::errc::not_a_directory)
            ThrowCannotOpen(m_file, error);
    }
}

ProfileFile::Line ProfileFile::LineAt(std::size_t begin) const
{
    const ProfileLineEnd end = ProfileLineAt(m_text.Text, begin);
    return {begin, end.ContentEnd, end.End};
}

std::string_view ProfileFile::Content(const Line& line) const
{
    return std::string_view(m_text.Text).substr(line.Begin, line.ContentEnd - line.Begin);
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t begin = 0; begin < m_text.Text.size();) {
        const Line line = LineAt(begin);
        const ProfileLine parsed = ParseProfileLine(Content(line));
        if (parsed.Is == ProfileLine::Kind::Section && NameMatches(parsed.Name, section))
            return begin;
        begin = line.End;
    }
    return std::string::npos;
}

std::size_t ProfileFile::FindKey(std::size_t sectionBegin, std::string_view key,
                                 std::size_t& insertAt) const
{
    insertAt = LineAt(sectionBegin).End;
    for (std::size_t begin = insertAt; begin < m_text.Text.size();) {
        const Line line = LineAt(begin);
        const ProfileLine parsed = ParseProfileLine(Content(line));
        if (parsed.Is == ProfileLine::Kind::Section)
            break;
        if (parsed.Is == ProfileLine::Kind::Entry) {
            if (NameMatches(parsed.Name, key))
                return begin;
            insertAt = line.End;
        }
        begin = line.End;
    }
    return std::string::npos;
}

bool ProfileFile::HasSection(std::string_view section) const
{
    return FindSection(StorableProfileText(m_text.Encoding, section)) != std::string::npos;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    // Names are looked for as a write would have written them.
    const std::size_t sectionBegin = FindSection(StorableProfileText(m_text.Encoding, section));
    if (sectionBegin == std::string::npos)
        return std::string(defaultValue);
    std::size_t insertAt;
    const std::size_t keyBegin =
        FindKey(sectionBegin, StorableProfileText(m_text.Encoding, key), insertAt);
    if (keyBegin == std::string::npos)
        return std::string(defaultValue);
    const ProfileLine entry = ParseProfileLine(Content(LineAt(keyBegin)));
    return std::string(entry.Value ? UnquotedProfileValue(*entry.Value) : defaultValue);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    // A UTF-16 file takes the names and the value as UTF-8.
    const std::string storedSection = StorableProfileText(m_text.Encoding, section);
    const std::string storedKey = StorableProfileText(m_text.Encoding, key);
    const std::string storedValue = StorableProfileText(m_text.Encoding, value);
    const std::string entry = storedKey + "=" + storedValue;
    m_dirty = true;
    const std::size_t sectionBegin = FindSection(storedSection);
    if (sectionBegin == std::string::npos) {
        InsertLine(m_text.Text.size(), "[" + storedSection + "]");
        InsertLine(m_text.Text.size(), entry);
        return;
    }
    std::size_t insertAt;
    const std::size_t keyBegin = FindKey(sectionBegin, storedKey, insertAt);
    if (keyBegin == std::string::npos) {
        InsertLine(insertAt, entry);
        return;
    }
    // The entry's key keeps its spelling in the file, as the platform keeps it; the rest of the
    // line becomes what a new line has after its key. The line break stays, whichever it is.
    const Line line = LineAt(keyBegin);
    const std::string_view content = Content(line);
    const std::string_view fileKey = TrimmedProfileBlanks(content.substr(0, content.find('=')));
    const std::size_t keyEnd = line.Begin + (fileKey.data() - content.data()) + fileKey.size();
    const std::string_view name = TrimmedProfileBlanks(storedKey);
    const std::size_t nameEnd = name.data() - storedKey.data() + name.size();
    m_text.Text.replace(keyEnd, line.ContentEnd - keyEnd,
                        storedKey.substr(nameEnd) + "=" + storedValue);
}

void ProfileFile::InsertLine(std::size_t at, std::string_view text)
{
    std::string inserted;
    // A last line without a line break gets one, so the new line stands on its own.
    if (at > 0 && !IsLineBreak(m_text.Text[at - 1]))
        inserted += CrLf;
    inserted.append(text).append(CrLf);
    m_text.Text.insert(at, inserted);
}

void ProfileFile::Flush()
{
    if (!m_dirty)
        return;
    try {
        ReplaceFileContents(m_file, Text());
    } catch (const std::system_error& error) {
        ThrowUnableToWrite(m_file, error);
    }
    m_dirty = false;
}

} // namespace nb
