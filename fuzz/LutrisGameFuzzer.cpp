// A Lutris game file: any bytes as the file. Its prefix: entry is read, or refused with the line
// of the damage (std::runtime_error); never a crash. An entry is one line, so the prefix holds no
// line break.
#include "platform/LutrisGameFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    try {
        const std::string prefix = nb::PrefixOfLutrisGame(file);
        if (prefix.find('\n') != std::string::npos || prefix.size() > size)
            std::abort();
    } catch (const std::runtime_error& damage) {
        if (!std::string_view(damage.what()).starts_with("is damaged in line "))
            std::abort();
    }
    return 0;
}
