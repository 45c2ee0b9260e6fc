/*
 * Keeps an INI file as one string and edits it in place. The constructor reads the file; each
 * lookup walks the string line by line, first to the section's header and then through the entries
 * below it. No index is kept, so a position found holds only until the next write. Writes splice
 * the string and mark it changed, reads see them at once, and only Flush puts them on disk.
 */
#include "core/ProfileFile.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileNames.h"
#include "core/TextBuffer.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <algorithm>

namespace nb {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view CrLf = "\r\n";

// "[name]" gives true and the name; the last ']' closes it.
bool ParseSectionHeader(std::string_view content, std::string_view& name)
{
    content = TrimmedBlanks(content);
    if (!content.starts_with('['))
        return false;
    // What follows the last ']' is ignored: "[a] x" names "a", while "[a]b]" names "a]b". A line
    // with '[' but no ']' is neither header nor entry, since ParseEntry refuses it too.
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
    content = TrimmedBlanks(content);
    if (content.empty() || content.front() == ';' || content.front() == '[')
        return false;
    // The first '=' splits the line, so "k = a=b" has the value "a=b". The key keeps its trailing
    // blank here; SameProfileName ignores it when comparing.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = content.substr(0, equals);
    value = TrimmedBlanks(content.substr(equals + 1));
    return true;
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path file) : m_file(std::move(file))
{
    try {
        m_text = ReadFileBytes(m_file, TextBuffer::Capacity);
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
    // For "x=1\r\n" at 0, End is 5 and ContentEnd is 3. A last line without LF ends at the text's
    // size, and a CR closing it is still left out of the content.
    const std::size_t newline = m_text.find('\n', begin);
    Line line{begin, 0, newline == std::string::npos ? m_text.size() : newline + 1};
    line.ContentEnd = line.End;
    if (line.ContentEnd > begin && m_text[line.ContentEnd - 1] == '\n')
        --line.ContentEnd;
    if (line.ContentEnd > begin && m_text[line.ContentEnd - 1] == '\r')
        --line.ContentEnd;
    return line;
}

std::string_view ProfileFile::Content(const Line& line) const
{
    std::string_view content(m_text.data() + line.Begin, line.ContentEnd - line.Begin);
    // Left in place, the mark would hide a header on the first line, which must begin with '['.
    if (line.Begin == 0 && content.starts_with(Utf8ByteOrderMark))
        content.remove_prefix(Utf8ByteOrderMark.size());
    return content;
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t begin = 0; begin < m_text.size();) {
        const Line line = LineAt(begin);
        std::string_view name;
        if (ParseSectionHeader(Content(line), name) && SameProfileName(name, section))
            return begin;
        begin = line.End;
    }
    return std::string::npos;
}

std::size_t ProfileFile::FindKey(std::size_t sectionBegin, std::string_view key,
                                 std::size_t& insertAt) const
{
    // insertAt moves only past entries, so blank lines and comments that close a section stay
    // below a new entry. In "[a]\nx=1\n\n[b]\n" it starts at 4, moves to 8 after "x=1", and the
    // blank line leaves it there.
    insertAt = LineAt(sectionBegin).End;
    for (std::size_t begin = insertAt; begin < m_text.size();) {
        const Line line = LineAt(begin);
        const std::string_view content = Content(line);
        std::string_view name;
        std::string_view value;
        if (ParseSectionHeader(content, name))
            break;
        if (ParseEntry(content, name, value)) {
            if (SameProfileName(name, key))
                return begin;
            insertAt = line.End;
        }
        begin = line.End;
    }
    return std::string::npos;
}

bool ProfileFile::HasSection(std::string_view section) const
{
    return FindSection(section) != std::string::npos;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    const std::size_t sectionBegin = FindSection(section);
    if (sectionBegin == std::string::npos)
        return std::string(defaultValue);
    std::size_t insertAt;
    const std::size_t keyBegin = FindKey(sectionBegin, key, insertAt);
    if (keyBegin == std::string::npos)
        return std::string(defaultValue);
    std::string_view name;
    std::string_view value;
    // FindKey has already parsed this line as an entry, so the result needs no check. The views
    // point into m_text, which a later write may move, so the value is returned as a copy.
    ParseEntry(Content(LineAt(keyBegin)), name, value);
    return std::string(value);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    std::string entry;
    entry.reserve(key.size() + 1 + value.size());
    entry.append(key).append("=").append(value);
    m_dirty = true;
    const std::size_t sectionBegin = FindSection(section);
    if (sectionBegin == std::string::npos) {
        InsertLine(m_text.size(), "[" + std::string(section) + "]");
        // The size is taken again after the header went in, so the entry lands below it.
        InsertLine(m_text.size(), entry);
        return;
    }
    std::size_t insertAt;
    const std::size_t keyBegin = FindKey(sectionBegin, key, insertAt);
    if (keyBegin == std::string::npos) {
        InsertLine(insertAt, entry);
        return;
    }
    // The entry's line keeps its line break: CR LF, LF, or none at the end of the text.
    const Line line = LineAt(keyBegin);
    // ContentEnd would not serve here, as it also leaves out a final CR that has no LF; that CR is
    // replaced with the old entry. An entry found always lies below a header, so replacing from
    // Begin cannot remove the byte-order mark.
    std::size_t breakBegin = line.End;
    if (breakBegin > line.Begin && m_text[breakBegin - 1] == '\n') {
        --breakBegin;
        if (breakBegin > line.Begin && m_text[breakBegin - 1] == '\r')
            --breakBegin;
    }
    m_text.replace(line.Begin, breakBegin - line.Begin, entry);
}

void ProfileFile::InsertLine(std::size_t at, std::string_view text)
{
    // Adding "y=2" to "[a]\r\nx=1" inserts "\r\ny=2\r\n". Only at the end of the text can the byte
    // before at be other than LF; in an empty text there is none, and nothing is put in front.
    std::string inserted;
    // A last line without a line break gets one, so the new line stands on its own; a CR
    // already there becomes a CR LF, so that line reads as it did.
    if (at > 0 && m_text[at - 1] == '\r')
        inserted += '\n';
    else if (at > 0 && m_text[at - 1] != '\n')
        inserted += CrLf;
    inserted.append(text).append(CrLf);
    m_text.insert(at, inserted);
}

void ProfileFile::Flush()
{
    if (!m_dirty)
        return;
    try {
        ReplaceFileContents(m_file, m_text);
    } catch (const std::system_error& error) {
        ThrowUnableToWrite(m_file, error);
    }
    // Cleared only once the replacement has succeeded; any earlier, a Flush tried again after a
    // failure would return without writing.
    m_dirty = false;
}

} // namespace nb
