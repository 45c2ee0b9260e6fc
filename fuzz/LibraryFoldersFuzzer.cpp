// Steam's library list, libraryfolders.vdf: any bytes as the file. It is read, or refused with
// the line of the damage (std::runtime_error), whatever its size or nesting; never a crash.
#include "platform/SteamLibraryFolders.h"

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
    try {
        const std::vector<std::string> libraries = nb::LibraryFoldersOfVdf(file);
        // Every library is a text of the file, so there cannot be more of them than bytes.
        if (libraries.size() > size)
            std::abort();
    } catch (const std::runtime_error& damage) {
        if (!std::string_view(damage.what()).starts_with("is damaged in line "))
            std::abort();
    }
    return 0;
}
