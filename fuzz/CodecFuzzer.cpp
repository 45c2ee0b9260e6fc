// The saved-game codec: its keystream is the one the format describes (stepped one byte at a
// time here), decoding an encoded text gives the text back exactly, and any bytes that decode at
// all encode back to themselves.
#include "platform/SaveFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string ObfuscatedByteByByte(std::string_view bytes)
{
    std::string result(bytes);
    std::uint32_t state = 0x2545F491u;
    for (char& c : result) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (state >> 24));
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (nb::Obfuscated(bytes) != ObfuscatedByteByByte(bytes))
        std::abort();
    const std::optional<std::string> decoded = nb::DecodeSave(nb::EncodeSave(bytes));
    if (!decoded || *decoded != bytes)
        std::abort();
    if (const std::optional<std::string> text = nb::DecodeSave(bytes))
        if (nb::EncodeSave(*text) != bytes)
            std::abort();
    return 0;
}
