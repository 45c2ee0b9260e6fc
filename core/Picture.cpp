#include "core/Picture.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <bit>
#include <memory>
#include <string>
#include <turbojpeg.h>

namespace nb {
namespace {

struct DecoderDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decoder = std::unique_ptr<void, DecoderDeleter>;

[[noreturn]] void ThrowNotAPicture(std::string_view name, const std::string& reason)
{
    throw EditorError("\"" + std::string(name) + "\" is not a usable JPEG picture: " + reason);
}

// The smallest of the decoder's reducing scales that still covers the fit size; natural size
// when no fit is asked for or none covers it.
tjscalingfactor ScaleFor(int width, int height, int fitWidth, int fitHeight)
{
    tjscalingfactor best{1, 1};
    if (fitWidth <= 0 && fitHeight <= 0)
        return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom)
            continue;
        const int scaledWidth = TJSCALED(width, factor);
        const int scaledHeight = TJSCALED(height, factor);
        if (scaledWidth >= fitWidth && scaledHeight >= fitHeight &&
            scaledWidth < TJSCALED(width, best))
            best = factor;
    }
    return best;
}

} // namespace

PictureSize DecodedSize(int width, int height, int fitWidth, int fitHeight)
{
    const tjscalingfactor scale = ScaleFor(width, height, fitWidth, fitHeight);
    return {TJSCALED(width, scale), TJSCALED(height, scale)};
}

namespace {

struct JpegSize
{
    int Width = 0;
    int Height = 0;
};

// Reads the header and refuses absurd dimensions before any pixel is decoded: a progressive
// file takes memory for its full size whatever scale it is decoded at.
JpegSize CheckedHeader(void* decoder, unsigned char* jpeg, unsigned long jpegSize,
                       std::string_view name)
{
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(decoder, jpeg, jpegSize, &width, &height, &subsampling, &colourspace) !=
        0)
        ThrowNotAPicture(name, tjGetErrorStr2(decoder));
    if (width <= 0 || height <= 0 || width > MaxJpegSide || height > MaxJpegSide ||
        static_cast<std::int64_t>(width) * height > MaxJpegPixels)
        ThrowNotAPicture(name, "its size of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels is beyond the limit of " +
                                   std::to_string(MaxJpegPixels / 1'000'000) + " megapixels");
    return {width, height};
}

Decoder NewDecoder()
{
    Decoder decoder(tjInitDecompress());
    if (!decoder)
        throw EditorError("The JPEG decoder could not start: " +
                          std::string(tjGetErrorStr2(nullptr)));
    return decoder;
}

} // namespace

Picture DecodeJpeg(std::string_view bytes, std::string_view name, int fitWidth, int fitHeight)
{
    Decoder decoder = NewDecoder();

    // TurboJPEG takes a non-const buffer but never writes to it.
    auto* jpeg = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    const auto jpegSize = static_cast<unsigned long>(bytes.size());
    const auto [width, height] = CheckedHeader(decoder.get(), jpeg, jpegSize, name);

    const tjscalingfactor scale = ScaleFor(width, height, fitWidth, fitHeight);
    Picture picture;
    picture.Width = TJSCALED(width, scale);
    picture.Height = TJSCALED(height, scale);
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);

    // 0xFFRRGGBB words: blue first in memory on a little-endian machine. The decoder fills the
    // alpha byte with 0xFF.
    constexpr int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    // A warning (such as a truncated file) is an error here: a half-grey picture is no picture.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    if (tjDecompress2(decoder.get(), jpeg, jpegSize,
                      reinterpret_cast<unsigned char*>(picture.Pixels.data()), picture.Width,
                      picture.Width * 4, picture.Height, format, flags) != 0)
        ThrowNotAPicture(name, tjGetErrorStr2(decoder.get()));
    return picture;
}

namespace {

std::string ReadJpegFile(const std::filesystem::path& file)
{
    try {
        return ReadFileBytes(file, MaxJpegFileBytes);
    } catch (const FileTooLargeError& error) {
        ThrowNotAPicture(PathText(file), "the file holds " + std::to_string(error.Size()) +
                                             " bytes, more than the limit of " +
                                             std::to_string(MaxJpegFileBytes) + " bytes (" +
                                             std::to_string(MaxJpegFileBytes >> 20) + " MiB)");
    } catch (const std::system_error& error) {
        ThrowCannotOpen(file, error);
    }
}

} // namespace

Picture LoadJpeg(const std::filesystem::path& file, int fitWidth, int fitHeight)
{
    return DecodeJpeg(ReadJpegFile(file), PathText(file), fitWidth, fitHeight);
}

void CheckJpeg(const std::filesystem::path& file)
{
    std::string bytes = ReadJpegFile(file);
    Decoder decoder = NewDecoder();
    CheckedHeader(decoder.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                  static_cast<unsigned long>(bytes.size()), PathText(file));
}

} // namespace nb
