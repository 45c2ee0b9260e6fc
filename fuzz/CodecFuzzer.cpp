// The saved-game codec: decoding an encoded text gives the text back exactly, and any bytes that
// decode at all encode back to themselves.
#include "platform/SaveFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> decoded = nb::DecodeSave(nb::EncodeSave(bytes));
    if (!decoded || *decoded != bytes)
        std::abort();
    if (const std::optional<std::string> text = nb::DecodeSave(bytes))
        if (nb::EncodeSave(*text) != bytes)
            std::abort();
    return 0;
}
