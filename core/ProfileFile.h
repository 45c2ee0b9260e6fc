#pragma once

#include "core/ProfileEncoding.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// INI ("profile") file access that behaves as the platform's profile functions do:
// - a line ends at CR LF, CR or LF; blank lines do not count; the blanks are space, tab, CR,
//   LF, vertical tab, form feed and Ctrl+Z, and none counts at either end of a line;
// - "[name]" (up to the last ']') starts a section; a line beginning with ';' is a comment;
//   every other line is an entry: "key = value", or a key alone, which has no value;
// - section and key names match case-insensitively (ASCII), regardless of blanks around them,
//   and the first matching section and the first matching key in it win;
// - a read returns the value without the blanks after '=', up to a NUL byte, and without one
//   pair of double or single quotes around it; the default (as passed) when the section or
//   the key is missing, or the key has no value;
// - a write replaces the entry's line in place (a key alone's too), or adds the entry after
//   the last entry of its section, or adds the section at the end of the file; a new line is
//   the key exactly as passed, "=", and the value exactly as passed, and a replaced line keeps
//   its key as spelled in the file (as the platform keeps it) with the rest of a new line
//   after it;
// - every other line (comments, blank lines, junk) and every line break is kept byte for
//   byte, and added lines end with CR LF;
// - the file keeps its encoding (see ProfileEncoding): names and values of a UTF-16 file read
//   and write as UTF-8.
// Writes are held in memory until Flush. The text is kept in one string: memory is about the
// file's size, and each call is one pass over it.
class ProfileFile
{
public:
    // Reads the file. A missing file reads as empty and is created by the first Flush that
    // has something to write. Throws EditorError "Cannot open file" when it exists but cannot
    // be read, or is larger than a text file can reasonably be.
    explicit ProfileFile(std::filesystem::path file);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Whether a section of this name is in the file (matched as ReadString matches it).
    bool HasSection(std::string_view section) const;

    // Puts every write so far on disk, by safe replacement. Does nothing when nothing was
    // written. Throws EditorError "Unable to write to " + file; the file on disk is then
    // unchanged and the writes stay pending.
    void Flush();

    const std::filesystem::path& File() const { return m_file; }
    // The file's bytes with every write so far, flushed or not.
    std::string Text() const { return EncodeProfileText(m_text); }

private:
    // One line: [Begin, End) with its line break, [Begin, ContentEnd) without.
    struct Line
    {
        std::size_t Begin;
        std::size_t ContentEnd;
        std::size_t End;
    };

    Line LineAt(std::size_t begin) const;
    std::string_view Content(const Line& line) const;
    // Where the first section header matching the name begins, or npos.
    std::size_t FindSection(std::string_view section) const;
    // Where the first entry whose key matches begins, in the section whose header begins at
    // sectionBegin, or npos. insertAt is where a new entry goes: after the section's last
    // entry, or after its header when it has none.
    std::size_t FindKey(std::size_t sectionBegin, std::string_view key,
                        std::size_t& insertAt) const;
    // Inserts the text as a new CR LF line at a line's beginning or at the end of the text.
    void InsertLine(std::size_t at, std::string_view text);

    std::filesystem::path m_file;
    ProfileText m_text;
    bool m_dirty = false;
};

} // namespace nb
