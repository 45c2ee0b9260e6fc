#include "core/ProfileFile.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/TextBuffer.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <algorithm>

namespace nb {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view CrLf = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match as the platform matches them: case-insensitively, blanks around them ignored.
bool SameName(std::string_view a, std::string_view b)
{
    a = Trimmed(a);
    b = Trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// The line without its line break, and without the byte-order mark on the first line.
std::string_view Content(std::string_view line, bool firstLine)
{
    if (firstLine && line.starts_with(Utf8ByteOrderMark))
        line.remove_prefix(Utf8ByteOrderMark.size());
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// "[name]" gives true and the name; the last ']' closes it.
bool ParseSectionHeader(std::string_view content, std::string_view& name)
{
    content = Trimmed(content);
    if (!content.starts_with('['))
        return false;
    const std::size_t close = content.rfind(']');
    if (close == std::string_view::npos)
        return false;
    name = content.substr(1, close - 1);
    return true;
}

// "key = value" gives true, the key and the value; comments and lines without '=' are no
// entries.
bool ParseEntry(std::string_view content, std::string_view& key, std::string_view& value)
{
    content = Trimmed(content);
    if (content.empty() || content.front() == ';' || content.front() == '[')
        return false;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = content.substr(0, equals);
    value = Trimmed(content.substr(equals + 1));
    return true;
}

bool EndsWithLineBreak(std::string_view line)
{
    return line.ends_with('\n');
}

// The line break of a line as it stands ("\r\n", "\n" or none), kept when the line is rewritten.
std::string_view LineBreakOf(std::string_view line)
{
    if (line.ends_with(CrLf))
        return CrLf;
    if (line.ends_with('\n'))
        return "\n";
    return {};
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path file) : m_file(std::move(file))
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(m_file, TextBuffer::Capacity);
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

    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t newline = bytes.find('\n', start);
        const std::size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        m_lines.emplace_back(bytes, start, end - start);
        start = end;
    }
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view name;
        if (ParseSectionHeader(Content(m_lines[i], i == 0), name) && SameName(name, section))
            return i;
    }
    return m_lines.size();
}

std::size_t ProfileFile::FindKey(std::size_t sectionLine, std::string_view key,
                                 std::size_t& lastEntryLine) const
{
    lastEntryLine = sectionLine;
    for (std::size_t i = sectionLine + 1; i < m_lines.size(); ++i) {
        const std::string_view content = Content(m_lines[i], false);
        std::string_view name;
        std::string_view value;
        if (ParseSectionHeader(content, name))
            break;
        if (!ParseEntry(content, name, value))
            continue;
        if (SameName(name, key))
            return i;
        lastEntryLine = i;
    }
    return m_lines.size();
}

bool ProfileFile::HasSection(std::string_view section) const
{
    return FindSection(section) != m_lines.size();
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == m_lines.size())
        return std::string(defaultValue);
    std::size_t lastEntryLine;
    const std::size_t keyLine = FindKey(sectionLine, key, lastEntryLine);
    if (keyLine == m_lines.size())
        return std::string(defaultValue);
    std::string_view name;
    std::string_view value;
    ParseEntry(Content(m_lines[keyLine], false), name, value);
    return std::string(value);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    std::string entry = std::string(key) + "=" + std::string(value);
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == m_lines.size()) {
        InsertLine(m_lines.size(), "[" + std::string(section) + "]");
        InsertLine(m_lines.size(), std::move(entry));
    } else {
        std::size_t lastEntryLine;
        const std::size_t keyLine = FindKey(sectionLine, key, lastEntryLine);
        if (keyLine == m_lines.size()) {
            InsertLine(lastEntryLine + 1, std::move(entry));
        } else {
            Line& line = m_lines[keyLine];
            line = entry + std::string(LineBreakOf(line));
        }
    }
    m_dirty = true;
}

void ProfileFile::InsertLine(std::size_t at, std::string text)
{
    // A last line without a line break gets one, so the new line stands on its own.
    if (at > 0 && !EndsWithLineBreak(m_lines[at - 1]))
        m_lines[at - 1] += CrLf;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), text + std::string(CrLf));
}

void ProfileFile::Flush()
{
    if (!m_dirty)
        return;
    std::string bytes;
    for (const Line& line : m_lines)
        bytes += line;
    try {
        ReplaceFileContents(m_file, bytes);
    } catch (const std::system_error& error) {
        ThrowUnableToWrite(m_file, error);
    }
    m_dirty = false;
}

} // namespace nb
