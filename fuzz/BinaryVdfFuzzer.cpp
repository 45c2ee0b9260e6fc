// Steam's list of games, shortcuts.vdf: any bytes as the file. It is read, or refused with the
// byte of the damage (std::runtime_error), never a crash; what reads is written back byte for
// byte and reads again as the same entries, also once the editor's entry is merged in.
#include "core/BinaryVdf.h"
#include "core/SteamShortcuts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::vector<nb::VdfNode> entries;
    try {
        entries = nb::ReadBinaryVdf(file);
    } catch (const std::runtime_error& damage) {
        if (!std::string_view(damage.what()).starts_with("is damaged at byte "))
            std::abort();
        return 0;
    }
    const std::string written = nb::WriteBinaryVdf(entries);
    if (written != file || nb::ReadBinaryVdf(written) != entries)
        std::abort();

    const nb::SteamShortcut editor{"Nebulark Character Editor",
                                   "/opt/nb/nebulark-character-editor",
                                   "/opt/nb",
                                   "--game-mode",
                                   "/grid/icon.png",
                                   ""};
    try {
        nb::MergeSteamShortcut(entries, editor);
    } catch (const std::runtime_error&) {
        return 0; // no "shortcuts" list
    }
    const std::string merged = nb::WriteBinaryVdf(entries);
    if (nb::ReadBinaryVdf(merged) != entries)
        std::abort();
    nb::RemoveSteamShortcut(entries, editor);
    if (nb::ReadBinaryVdf(nb::WriteBinaryVdf(entries)) != entries)
        std::abort();
    return 0;
}
