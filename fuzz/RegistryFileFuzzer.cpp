// The Wine registry file parser: any bytes in place of system.reg, looked up as the editor
// looks the game up. It must never crash, and a text it finds holds no NUL. The quick test for
// the key's bytes answers the same for the whole file and for the file in two pieces.
#include "platform/WineRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const std::string_view key :
         {"SOFTWARE\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0", "SOFTWARE\\Fuzz"}) {
        const nb::RegistryText found = nb::LookUpWineRegistry(file, key, "AppPath");
        if (found.Status != nb::RegistryStatus::Text && !found.Text.empty())
            std::abort();
        if (found.Text.find('\0') != std::string::npos)
            std::abort();
        nb::WineKeyScanner pieces(key);
        const std::size_t split = size == 0 ? 0 : data[0] % size;
        pieces.Scan(file.substr(0, split));
        if (pieces.Scan(file.substr(split)) != nb::MayHoldWineKey(file, key))
            std::abort();
    }
    return 0;
}
