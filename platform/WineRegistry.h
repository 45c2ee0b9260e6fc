#pragma once

#include "platform/Registry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

// Looks a value up in the text of a Wine registry file (the HKEY_LOCAL_MACHINE file
// system.reg), as Wine would load it:
// - the first line is exactly "WINE REGISTRY Version 2", else the file has no keys;
// - a key line "[Software\\Vendor] 1700000000" names a key; key and value names match
//   case-insensitively; a key also exists when only keys below it are listed; a key listed
//   twice merges, and of a value listed twice the last one counts;
// - in a prefix marked "#arch=win64" (a line before the first key) a key below Software is
//   read from Software\Wow6432Node when that key exists there, as a 32-bit program sees it;
// - "text", str:"text" and str(2):"text" are text, and so are hex(1): and hex(2): bytes read
//   as UTF-16LE; str(7):, dword:, hex: and any other hex(N): are not; string escapes are
//   those of Wine, raw bytes are UTF-8, and hex data may go on over lines ending in `\`;
// - a damaged line is skipped, as Wine skips it.
// Only key lines that spell the longest part of keyPath that Wine writes unescaped (printable
// ASCII), as Wine writes it, are read as keys; every other line is skipped unread, so a lookup
// costs little more than a search for that part.
// keyPath is relative to HKEY_LOCAL_MACHINE, parts separated by one `\`. Never throws for
// any input.
RegistryText LookUpWineRegistry(std::string_view fileText, std::string_view keyPath,
                                std::string_view valueName);

// LookUpWineRegistry for a text handed over piece by piece (a file read in pieces), with the
// same answer wherever the pieces are cut. Of the text it holds only what a piece's end cuts
// off from a line it may read (a key line, a line before the first key or in the key's own
// section), and a value of the key whose hex data goes on past the piece; the rest is searched
// where it lies, so a large file takes no more memory than a small one.
class WineRegistryLookup
{
public:
    WineRegistryLookup(std::string_view keyPath, std::string_view valueName);

    // Reads the next piece of the text. False once the text is known not to be a Wine
    // registry file: the rest cannot change the answer.
    bool Read(std::string_view piece);

    // The answer once the last piece is read; nothing when the text does not begin with the
    // header line. Once only.
    std::optional<RegistryText> Finish();

private:
    enum class Mode {
        Header,   // before the first line
        Preamble, // before the first key line, where "#arch=" is read
        Hunting,  // outside the key: only key lines with the part are read
        Section,  // in the key: its value lines are read
        NotRegistry,
    };

    struct Candidate
    {
        std::string Path;
        bool Exists = false;
        RegistryText Value{RegistryStatus::ValueMissing, {}};
    };

    class PartFinder; // the search for m_part in one text

    bool HeldValueEnds();
    void Process(std::string_view text, bool atEnd);
    std::size_t NextKeyLine(std::string_view text, std::size_t position, PartFinder& finder,
                            bool atEnd);
    std::size_t ReadValueLine(std::string_view text, std::size_t start, std::size_t next,
                              std::string_view line, bool atEnd);
    void ReadKeyLine(std::string_view line);
    void KeepOrSkip(std::string_view lineStart);
    void Keep(std::string_view text);

    std::string m_valueName;
    // The key as a 32-bit program in a 64-bit prefix sees it (empty when it is not below
    // Software), and as it is.
    std::array<Candidate, 2> m_candidates;
    std::string m_part;       // lower case; "[" for a key without one, so every key line is read
    std::size_t m_anchor = 0; // the place in m_part of the byte searched for first
    Mode m_mode = Mode::Header;
    std::size_t m_current = 0; // the candidate whose section is read, in Section mode
    bool m_win64 = false;
    std::string m_held;      // the lines held over from the pieces before, from a line's start
    bool m_skipping = false; // the last piece ended inside a line nobody reads
    bool m_waiting = false;  // m_held is a value of the key whose hex data goes on
    std::size_t m_heldChecked = 0; // where the first line of m_held not yet looked at begins
};

} // namespace nb
