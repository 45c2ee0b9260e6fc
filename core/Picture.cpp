#include "core/Picture.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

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

Picture DecodeJpeg(std::string_view bytes, std::string_view name, int fitWidth, int fitHeight)
{
    Decoder decoder(tjInitDecompress());
    if (!decoder)
        throw EditorError("The JPEG decoder could not start: " +
                          std::string(tjGetErrorStr2(nullptr)));

    // TurboJPEG takes a non-const buffer but never writes to it.
    auto* jpeg = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    const auto jpegSize = static_cast<unsigned long>(bytes.size());

    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg, jpegSize, &width, &height, &subsampling,
                            &colourspace) != 0)
        ThrowNotAPicture(name, tjGetErrorStr2(decoder.get()));

    // Checked before any pixel is decoded: a progressive file takes memory for its full size
    // whatever scale it is decoded at.
    if (width <= 0 || height <= 0 || width > MaxJpegSide || height > MaxJpegSide ||
        static_cast<std::int64_t>(width) * height > MaxJpegPixels)
        ThrowNotAPicture(name, "its size of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels is beyond the limit of " +
                                   std::to_string(MaxJpegPixels / 1'000'000) + " megapixels");

    const tjscalingfactor scale = ScaleFor(width, height, fitWidth, fitHeight);
    Picture picture;
    picture.Width = TJSCALED(width, scale);
    picture.Height = TJSCALED(height, scale);
    picture.Rgb.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);

    // A warning (such as a truncated file) is an error here: a half-grey picture is no picture.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    if (tjDecompress2(decoder.get(), jpeg, jpegSize, picture.Rgb.data(), picture.Width,
                      picture.Width * 3, picture.Height, TJPF_RGB, flags) != 0)
        ThrowNotAPicture(name, tjGetErrorStr2(decoder.get()));
    return picture;
}

Picture LoadJpeg(const std::filesystem::path& file, int fitWidth, int fitHeight)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, MaxJpegFileBytes);
    } catch (const FileTooLargeError& error) {
        ThrowNotAPicture(PathText(file), "the file holds " + std::to_string(error.Size()) +
                                             " bytes, more than the limit of " +
                                             std::to_string(MaxJpegFileBytes) + " bytes (" +
                                             std::to_string(MaxJpegFileBytes >> 20) + " MiB)");
    } catch (const std::system_error& error) {
        ThrowCannotOpen(file, error);
    }
    return DecodeJpeg(bytes, PathText(file), fitWidth, fitHeight);
}

} // namespace nb
