#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// One character's look as players share it: the head and body nicknames it wears, bare (the
// costume file's leading blank is not part of them).
struct CharacterLook
{
    std::string Key; // the character's key in CharacterTable ("Quintaine")
    std::string Head;
    std::string Body;

    bool operator==(const CharacterLook&) const = default;
};

// The characters of a look, in Character-menu order, each at most once, at least one.
using Looks = std::vector<CharacterLook>;

// The look format's version, written into every file and code.
inline constexpr int LookVersion = 1;
// A look file or code larger than this is refused unread; six looks take a few hundred bytes.
inline constexpr std::size_t MaxLookBytes = 64 * 1024;

// Whether a costume file can hold the nickname as a value: 1 to 64 ASCII letters, digits, '_',
// '-' or '.', as every part of the catalogues is named.
bool IsCostumeNickname(std::string_view nickname);

// The text of a .nblook file: a first line naming the format and its version, then each
// character's head and body. UTF-8, LF line breaks.
std::string LookFileText(const Looks& looks);

// The look as one line to paste into a chat: a prefix with the format's version, the data in
// the URL-safe base64 alphabet, and a checksum that catches a code cut short or mistyped.
std::string LookCode(const Looks& looks);

// Reads a look file's bytes or a look code (told apart by their start; blanks and line breaks
// around a code are ignored, a file may start with a UTF-8 byte-order mark and use CR LF).
// Throws EditorError with a message the player can act on when the text is not a look, is of
// a version from the future, fails its checksum, is larger than MaxLookBytes, names a character
// the editor does not know (or one twice), lacks a character's head or body, or holds a
// nickname IsCostumeNickname refuses. Returns the looks in Character-menu order.
Looks ReadLooks(std::string_view text);

} // namespace nb
