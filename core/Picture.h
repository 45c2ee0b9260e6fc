#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace nb {

// A decoded picture: 8-bit RGB, rows top to bottom, each Width * 3 bytes with no padding.
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;
};

// Limits that keep a damaged or hostile file from taking the machine's memory. Our pictures
// are a few hundred pixels a side; these leave plenty of room for a user's own.
inline constexpr std::size_t MaxJpegFileBytes = 32u << 20;
inline constexpr int MaxJpegSide = 16384;
inline constexpr std::int64_t MaxJpegPixels = 16'777'216; // 4096 x 4096

// Decodes a JPEG file into RGB. With a fit size, a larger picture is decoded straight to the
// smallest of the decoder's scales (1/2, 1/4, 1/8 ...) that still covers fitWidth x fitHeight,
// so it can be drawn at that size without losing detail; 0 means natural size.
// Throws EditorError naming the file: "Cannot open file" when it cannot be read, and a
// message saying it is no usable JPEG picture when it is damaged, truncated or too large.
Picture LoadJpeg(const std::filesystem::path& file, int fitWidth = 0, int fitHeight = 0);

// Reads the file and its JPEG header only, and throws exactly as LoadJpeg would for a file that
// is missing, unreadable, too large or no JPEG picture; a fault deeper in the picture data is
// found by LoadJpeg alone. Cheap: no pixel is decoded.
void CheckJpeg(const std::filesystem::path& file);

// The same for bytes already in memory; name is the file's name for the messages.
Picture DecodeJpeg(std::string_view bytes, std::string_view name, int fitWidth = 0,
                   int fitHeight = 0);

} // namespace nb
