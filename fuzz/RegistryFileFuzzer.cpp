// The Wine registry file parser: any bytes in place of system.reg, looked up as the editor
// looks the game up. It must never crash, and a text it finds holds no NUL. The file read in
// pieces, cut where the first bytes say, answers as the whole file does.
#include "platform/WineRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const std::string_view key :
         {"SOFTWARE\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0", "SOFTWARE\\Fuzz", "\xC3\x9C"}) {
        const nb::RegistryText found = nb::LookUpWineRegistry(file, key, "AppPath");
        if (found.Status != nb::RegistryStatus::Text && !found.Text.empty())
            std::abort();
        if (found.Text.find('\0') != std::string::npos)
            std::abort();
        // Pieces of 1 to 16 bytes, then the rest.
        nb::WineRegistryLookup pieces(key, "AppPath");
        const std::size_t pieceBytes = size == 0 ? 1 : data[0] % 16 + 1;
        std::size_t at = 0;
        for (; at + pieceBytes < size / 2; at += pieceBytes)
            pieces.Read(file.substr(at, pieceBytes));
        pieces.Read(file.substr(at));
        const nb::RegistryText inPieces = pieces.Finish().value_or(nb::RegistryText{});
        if (inPieces.Status != found.Status || inPieces.Text != found.Text)
            std::abort();
    }
    return 0;
}
