#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// INI ("profile") file access that behaves as the platform's profile functions do:
// - section and key names match case-insensitively, regardless of blanks around them, and
//   the first matching section and the first matching key in it win;
// - a read returns the value without surrounding blanks, or the default when the section or
//   key is missing;
// - a write replaces the entry's line in place, or adds the entry at the end of its section,
//   or adds the section at the end of the file; the line is the key exactly as passed, "=",
//   and the value exactly as passed;
// - every other line (comments, blank lines, junk) is kept byte for byte, a UTF-8
//   byte-order mark is kept and skipped, and added lines end with CR LF.
// Lines end at LF; a CR before it belongs to the line break. Writes are held in memory until
// Flush. The text is kept as it is, in one string: memory is the file's size, and each call is
// one pass over it.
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
    // The file's text with every write so far, flushed or not.
    const std::string& Text() const { return m_text; }

private:
    // One line: [Begin, End) with its line break, [Begin, ContentEnd) without.
    struct Line
    {
        std::size_t Begin;
        std::size_t ContentEnd;
        std::size_t End;
    };

    Line LineAt(std::size_t begin) const;
    // The line's text without its line break, and without the byte-order mark of the first.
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
    std::string m_text;
    bool m_dirty = false;
};

} // namespace nb
