#include "JpegFile.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <turbojpeg.h>

namespace nb::art {
namespace {

constexpr int Quality = 92;

struct CompressorDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};

} // namespace

void WriteJpeg(const std::filesystem::path& file, const Canvas& canvas)
{
    const std::unique_ptr<void, CompressorDeleter> compressor(tjInitCompress());
    if (!compressor)
        throw std::runtime_error("Cannot start the JPEG encoder");
    const std::vector<std::uint8_t> rgb = canvas.ToRgb8();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(compressor.get(), rgb.data(), canvas.Width(), 0, canvas.Height(), TJPF_RGB,
                    &jpeg, &size, TJSAMP_444, Quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(jpeg);
        throw std::runtime_error("Cannot encode " + file.string() + ": " +
                                 tjGetErrorStr2(compressor.get()));
    }
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, &tjFree);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(owned.get()), std::streamsize(size));
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write " + file.string());
}

} // namespace nb::art
