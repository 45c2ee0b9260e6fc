#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace nb {

// Leaves new elements unset, for a buffer the decoder fills whole: zeroing it first was a tenth
// of a page turn.
template <typename T> struct UnsetAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <typename U, typename... Args> void construct(U* at, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(at)) U;
        else
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using PixelWords = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

// A decoded picture: rows top to bottom, Width pixels each with no padding, one 32-bit word a
// pixel, 0xFFRRGGBB, in the machine's byte order: the layout a screen image takes as it is.
struct Picture
{
    int Width = 0;
    int Height = 0;
    PixelWords Pixels;
};

// A decoded picture that a cache and a window hold together.
using SharedPicture = std::shared_ptr<const Picture>;

constexpr int Red(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFFu);
}
constexpr int Green(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFFu);
}
constexpr int Blue(std::uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFFu);
}

// Limits that keep a damaged or hostile file from taking the machine's memory. Our pictures
// are a few hundred pixels a side; these leave plenty of room for a user's own.
inline constexpr std::size_t MaxJpegFileBytes = 32u << 20;
inline constexpr int MaxJpegSide = 16384;
inline constexpr std::int64_t MaxJpegPixels = 16'777'216; // 4096 x 4096

// The size a width x height JPEG picture is decoded at for a fit size: the smallest of the
// decoder's reducing scales (1/2, 3/8, 1/4 ...) whose result is at least fitWidth x fitHeight;
// natural size when no fit is asked for (0) or none covers it. Never larger than natural.
struct PictureSize
{
    int Width = 0;
    int Height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
PictureSize DecodedSize(int width, int height, int fitWidth, int fitHeight);

// Decodes a JPEG file into a Picture. With a fit size, a larger picture is decoded straight to the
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
