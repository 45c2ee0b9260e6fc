// The picture loader: any bytes as a head or body picture, at natural size and fitted as the
// pickers show it. It decodes a whole picture of the size it reports, or throws EditorError.
#include "core/EditorError.h"
#include "core/Picture.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const int fit : {0, 60}) {
        try {
            const nb::Picture picture = nb::DecodeJpeg(bytes, "fuzz.jpg", fit, fit);
            if (picture.Width <= 0 || picture.Height <= 0 ||
                picture.Pixels.size() != static_cast<std::size_t>(picture.Width) *
                                             static_cast<std::size_t>(picture.Height))
                std::abort();
        } catch (const nb::EditorError&) {
        }
    }
    return 0;
}
