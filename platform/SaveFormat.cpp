#include "platform/SaveFormat.h"

namespace nb {
namespace {

// The keystream: xorshift32 from a fixed seed, one step per byte, its top byte used.
constexpr std::uint32_t KeystreamSeed = 0x2545F491u;

std::uint32_t NextState(std::uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

} // namespace

std::string Obfuscated(std::string_view bytes)
{
    std::string result(bytes);
    std::uint32_t state = KeystreamSeed;
    for (char& c : result) {
        state = NextState(state);
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (state >> 24));
    }
    return result;
}

std::string EncodeSave(std::string_view text)
{
    return std::string(SaveHeader) + Obfuscated(text);
}

std::optional<std::string> DecodeSave(std::string_view save)
{
    if (!save.starts_with(SaveHeader))
        return std::nullopt;
    save.remove_prefix(SaveHeader.size());
    return Obfuscated(save);
}

} // namespace nb
