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
inline constexpr std::size_t MaxLookBytes = std::size_t{64} * 1024;

// Whether a costume file can hold the nickname as a value: 1 to 64 ASCII letters, digits, '_',
// '-' or '.', as every part of the catalogues is named.
bool IsCostumeNickname(std::string_view nickname);

// The text of a .nblook file: a first line naming the format and its version, then each
// character's head and body, in Character-menu order whatever the order given. UTF-8, LF:
//   Nebulark look 1
//   [Trent]
//   head = pl_male1_head
//   body = pl_trent_body
// Throws EditorError, with the message ReadLooks would give, when the looks could not be read
// back: no look, a key CharacterTable does not know (a menu caption is taken for its key), a
// character twice, or a nickname IsCostumeNickname refuses.
std::string LookFileText(const Looks& looks);

// The look as one line to paste into a chat: a prefix with the format's version, the data in
// the URL-safe base64 alphabet, and a checksum that catches a code cut short or mistyped:
//   "NBL1." + base64url("Key:head:body;Key:head:body...") + "." + base64url(CRC-32, 4 bytes
//   big-endian), base64url without '=' padding, the characters in Character-menu order.
// Throws EditorError as LookFileText does.
std::string LookCode(const Looks& looks);

// Reads a look file's bytes or a look code: a code when the text, without a byte-order mark
// and the blanks and line breaks around it, starts with "NBL"; a file otherwise. A file may
// start with a UTF-8 byte-order mark and use CR LF; blank lines and lines starting with ';' or
// '#' are skipped, blanks around names and values ignored, and a section may name its
// character by key or by menu caption, in any case.
// Throws EditorError with a message the player can act on when the text is not a look, is of
// a version from the future, fails its checksum (a code cut short or mistyped), is larger than
// MaxLookBytes (checked before anything else), names a character the editor does not know (or
// one twice), lacks a character's head or body, holds a nickname IsCostumeNickname refuses or
// a line of a file that is none of the above. A name or line the message quotes is cut to 40
// bytes, every byte that is not printable ASCII shown as '?'.
// Returns the looks in Character-menu order, keyed as CharacterTable keys them.
Looks ReadLooks(std::string_view text);

} // namespace nb
