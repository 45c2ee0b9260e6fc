#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nb {

// The saved-game format of nbcodec (see README.md): an 8-byte header, then the text with
// every byte XORed with a keystream. Encoding and decoding are exact inverses, byte for byte.
inline constexpr std::string_view SaveHeader{"NBSAVE\x1A\x01", 8};

// The encoded save of the text: the header, then the obfuscated text.
std::string EncodeSave(std::string_view text);

// The text of an encoded save, or nothing when the bytes do not begin with the header.
std::optional<std::string> DecodeSave(std::string_view save);

// XORs every byte with the format's keystream; applying it twice gives the bytes back.
std::string Obfuscated(std::string_view bytes);

// The same in place, for a text too large to copy at will (the bytes after the header).
void ObfuscateInPlace(std::span<char> bytes);

} // namespace nb
