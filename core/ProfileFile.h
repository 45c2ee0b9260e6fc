#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
// Writes are held in memory until Flush.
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

private:
    // One line of the file, its line break included (the last line may have none).
    using Line = std::string;

    // Index of the first section header matching the name, or m_lines.size().
    std::size_t FindSection(std::string_view section) const;
    // Index of the first entry in the section starting after the header at sectionLine whose
    // key matches, or m_lines.size(). Also tells where the section's last entry is.
    std::size_t FindKey(std::size_t sectionLine, std::string_view key,
                        std::size_t& lastEntryLine) const;
    // Inserts a new CR LF line before index at.
    void InsertLine(std::size_t at, std::string text);

    std::filesystem::path m_file;
    std::vector<Line> m_lines;
    bool m_dirty = false;
};

} // namespace nb
