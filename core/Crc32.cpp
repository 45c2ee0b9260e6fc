#include "core/Crc32.h"

namespace nb {

std::uint32_t Crc32(std::string_view bytes)
{
    // Bit by bit: a look is a few hundred bytes, so a table would buy nothing.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace nb
