/*
 * Converts bytes to base64url text and back through a bit buffer in which only the lowest bitCount
 * bits are still waiting to be written. Bits already used shift out at the top of the unsigned
 * word.
 */
#include "core/Base64Url.h"

#include <algorithm>
#include <cstdint>

namespace nb {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The character's 6-bit value, or -1 outside the alphabet.
int SextetOf(char c)
{
    const std::size_t found = Alphabet.find(c);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace

std::string Base64UrlEncode(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up could be sign-extended and overwrite the waiting
        // bits.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            text += Alphabet[(bits >> bitCount) & 0x3F];
        }
    }
    // Zero bits fill up the last character: the byte "M" (01001101) gives 010011, "T", and then 01
    // padded to 010000, "Q".
    if (bitCount > 0)
        text += Alphabet[(bits << (6 - bitCount)) & 0x3F];
    return text;
}

bool IsBase64UrlText(std::string_view text)
{
    // Empty text passes, and the length is not looked at, so a text accepted here may still not
    // decode.
    return std::ranges::all_of(text, [](char c) { return SextetOf(c) >= 0; });
}

std::optional<std::string> Base64UrlDecode(std::string_view text)
{
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    // Bits left over must be zero, or two texts would give the same bytes and a mistyped last
    // character would go unseen.
    if ((bits & ((1u << bitCount) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace nb
