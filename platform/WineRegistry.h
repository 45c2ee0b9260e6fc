#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace nb {

// Looks a value up in the text of a Wine registry file (the HKEY_LOCAL_MACHINE file
// system.reg), as Wine would load it:
// - the first line is exactly "WINE REGISTRY Version 2", else the file has no keys;
// - a key line "[Software\\Vendor] 1700000000" names a key; key and value names match
//   case-insensitively; a key also exists when only keys below it are listed; a key listed
//   twice merges, and of a value listed twice the last one counts;
// - in a prefix marked "#arch=win64" a key below Software is read from Software\Wow6432Node
//   when that key exists there, as a 32-bit program sees it;
// - "text", str:"text" and str(2):"text" are text, and so are hex(1): and hex(2): bytes read
//   as UTF-16LE; str(7):, dword:, hex: and any other hex(N): are not; string escapes are
//   those of Wine, raw bytes are UTF-8, and hex data may go on over lines ending in `\`;
// - a damaged line is skipped, as Wine skips it.
// keyPath is relative to HKEY_LOCAL_MACHINE, parts separated by one `\`. Never throws for
// any input.
RegistryText LookUpWineRegistry(std::string_view fileText, std::string_view keyPath,
                                std::string_view valueName);

// Whether the text begins with the header line of a Wine registry file.
bool HasWineRegistryHeader(std::string_view fileText);

// A quick test before a lookup: false only when the file cannot hold the key, because the
// longest part of keyPath that Wine writes unescaped (printable ASCII) appears nowhere in it,
// in any case. Reads the text once, far faster than a lookup.
bool MayHoldWineKey(std::string_view fileText, std::string_view keyPath);

// MayHoldWineKey for a text handed over piece by piece (a file read in pieces): the part looked
// for is found also where it spans pieces. Holds no more than that part's length of the text.
class WineKeyScanner
{
public:
    explicit WineKeyScanner(std::string_view keyPath);

    // Scans the next piece of the text; returns MayHoldKey() after it.
    bool Scan(std::string_view piece);
    // Whether the text so far may hold the key; true from the start for a key without a part
    // Wine writes unescaped.
    bool MayHoldKey() const { return m_found; }

private:
    bool Find(std::string_view text) const;

    std::string m_part;       // lower case
    std::size_t m_anchor = 0; // the place in m_part of the byte searched for first
    std::string m_tail;       // the text's last m_part.size() - 1 bytes so far
    bool m_found = false;
};

} // namespace nb
