#pragma once

#include <string>
#include <string_view>

namespace nb {

// The encodings of a profile file, told apart by the byte-order mark as the platform's profile
// functions tell them: EF BB BF is UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian,
// anything else (no mark) the system's ANSI code page.
enum class ProfileEncoding {
    Ansi,
    Utf8,
    Utf16Le,
    Utf16Be,
};

// A profile file's content as the profile code reads and edits it: text in which the line
// breaks, blanks and punctuation of the format are single ASCII bytes, whatever the encoding.
struct ProfileText
{
    ProfileEncoding Encoding = ProfileEncoding::Ansi;
    // Without the byte-order mark. ANSI and UTF-8 files: their bytes as they are. UTF-16 files:
    // as UTF-8, a lone surrogate as the three bytes UTF-8 would give it, so that every unit
    // goes back as it came.
    std::string Text;
    // The odd last byte of a UTF-16 file, which is no unit; kept after the text.
    std::string OddByte;
};

ProfileText DecodeProfileText(std::string bytes);

// The bytes of the file: its byte-order mark, then the text in its encoding. A text decoded from
// bytes gives those bytes back.
std::string EncodeProfileText(const ProfileText& text);

// The text as it goes into a file of that encoding: unchanged, but for UTF-16 files, which
// take UTF-8, a byte that is not UTF-8 becomes U+FFFD.
std::string StorableProfileText(ProfileEncoding encoding, std::string_view text);

} // namespace nb
