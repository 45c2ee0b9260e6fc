#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nb {

// The URL-safe base64 alphabet (A-Z a-z 0-9 - _) without '=' padding, so that a code survives
// a chat, a URL or a file name unchanged.

// The bytes as base64url, without padding: 4 characters for every 3 bytes, 2 or 3 for the rest.
std::string Base64UrlEncode(std::string_view bytes);

// Whether every character of the text is one of the 64 of the alphabet.
bool IsBase64UrlText(std::string_view text);

// The bytes that Base64UrlEncode turns into exactly this text, or nothing when no bytes do: a
// character outside the alphabet, a length that leaves one character over (4n + 1), or unused
// low bits in the last character that are not zero.
std::optional<std::string> Base64UrlDecode(std::string_view text);

} // namespace nb
