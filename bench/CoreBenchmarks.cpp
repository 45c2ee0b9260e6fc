// What a user waits on in the core: a character switch (profile read + two picture decodes)
// and the render of the game's costume file before a save, each against a floor: the file
// read and searched or copied once, the picture decoded by TurboJPEG alone at the same size,
// in the same pixel format.
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "FloorTiming.h"
#include "core/CostumeFile.h"
#include "core/Picture.h"
#include "core/ProfileFile.h"
#include "core/TextBuffer.h"

#include <benchmark/benchmark.h>
#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <turbojpeg.h>
#include <unistd.h>
#include <vector>

namespace {

// A costume file of the size the game ships: a few hundred sections.
std::string MakeCostumeFile(int sections)
{
    std::string text = "; costumes\r\n";
    for (int i = 0; i < sections; ++i) {
        const std::string name =
            i < 7 ? "Costume" + std::string(nb::CostumeSectionNames[i]) : "Costume";
        text += "[" + name + "]\r\nnickname = npc" + std::to_string(i) +
                "\r\nhead = br_captain_head\r\nbody = pl_trent_body\r\nlefthand = none\r\n"
                "righthand = none\r\naccessory = none\r\n\r\n";
    }
    return text;
}

std::string MakeJpeg(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                0);
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("nb-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The floor of a picture's decode: TurboJPEG into the editor's pixel format, nothing else.
void RawDecode(const std::string& jpeg, int width, int height, nb::PixelWords& pixels)
{
    constexpr int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    tjhandle decoder = tjInitDecompress();
    pixels.resize(static_cast<std::size_t>(width) * height);
    tjDecompress2(decoder, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                  reinterpret_cast<unsigned char*>(pixels.data()), width, width * 4, height, format,
                  TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT);
    tjDestroy(decoder);
}

void BM_ReadCostume(benchmark::State& state)
{
    const auto file = WriteTemp("costumes.ini", MakeCostumeFile(static_cast<int>(state.range(0))));
    nb::Costume tobias;
    std::size_t found = 0;
    nb::bench::TimeAgainstFloor(
        state, [&] { tobias = nb::ReadCostume(file, "Tobias"); },
        [&] { found = nb::bench::ReadAll(file).find("[CostumeTobias]"); });
    std::filesystem::remove(file);
    benchmark::DoNotOptimize(found);
    if (tobias.Head != "br_captain_head" || tobias.Body != "pl_trent_body")
        state.SkipWithError(("Tobias read as " + tobias.Head + " / " + tobias.Body).c_str());
}
BENCHMARK(BM_ReadCostume)->Arg(300)->Arg(3000)->UseManualTime();

void BM_RenderGameCostumes(benchmark::State& state)
{
    const auto file = WriteTemp("render.ini", MakeCostumeFile(static_cast<int>(state.range(0))));
    nb::TextBuffer buffer;
    std::string rendered;
    std::string copied;
    nb::bench::TimeAgainstFloor(
        state, [&] { rendered = nb::RenderGameCostumes(buffer, file); },
        [&] { copied = nb::bench::ReadAll(file); });
    std::filesystem::remove(file);
    // Every character section comes out as the game names it, and no other line changes.
    if (rendered.find("[CostumeTobias]") != std::string::npos ||
        rendered.find("nickname = npc" + std::to_string(state.range(0) - 1) + "\r\n") ==
            std::string::npos)
        state.SkipWithError("the rendered file is not the game's form of the editor's");
}
BENCHMARK(BM_RenderGameCostumes)->Arg(300)->Arg(3000)->UseManualTime();

void BM_DecodeBody(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(160, 375);
    nb::Picture picture;
    nb::PixelWords raw;
    nb::bench::TimeAgainstFloor(
        state, [&] { picture = nb::DecodeJpeg(jpeg, "body.jpg"); },
        [&] { RawDecode(jpeg, 160, 375, raw); });
    if (picture.Width != 160 || picture.Height != 375)
        state.SkipWithError("the body was not decoded whole");
    else if (!std::equal(raw.begin(), raw.end(), picture.Pixels.begin()))
        state.SkipWithError("the body's pixels are not TurboJPEG's");
}
BENCHMARK(BM_DecodeBody)->UseManualTime();

void BM_DecodeLargeHeadScaled(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(2048, 2048);
    nb::Picture picture;
    nb::PixelWords raw;
    nb::bench::TimeAgainstFloor(
        state, [&] { picture = nb::DecodeJpeg(jpeg, "head.jpg", 240, 240); },
        [&] { RawDecode(jpeg, 256, 256, raw); });
    // 1/8 is the smallest of the decoder's scales that still covers 240 x 240.
    if (picture.Width != 256 || picture.Height != 256)
        state.SkipWithError("the large head was not decoded at 1/8 of its size");
    else if (!std::equal(raw.begin(), raw.end(), picture.Pixels.begin()))
        state.SkipWithError("the head's pixels are not TurboJPEG's");
}
BENCHMARK(BM_DecodeLargeHeadScaled)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(
        argc, argv,
        {.Ratios = {{"Costume read, 300 sections, against a file search",
                     "BM_ReadCostume/300/manual_time", "", 0},
                    {"Costume read, 3,000 sections", "BM_ReadCostume/3000/manual_time", "", 0},
                    {"Render, 300 sections, against a copy of the file",
                     "BM_RenderGameCostumes/300/manual_time", "", 0},
                    {"Render, 3,000 sections", "BM_RenderGameCostumes/3000/manual_time", "", 0},
                    {"Body decode, against TurboJPEG alone", "BM_DecodeBody/manual_time", "", 0},
                    {"Large head at 1/8, against TurboJPEG alone",
                     "BM_DecodeLargeHeadScaled/manual_time", "", 0},
                    {"Profile file, shipped x1000, against reading it",
                     "BM_ProfileFileShippedTimes/1000/manual_time", "", 0},
                    {"Profile file, 63 MiB line breaks, against reading",
                     "BM_ProfileFileBareLineBreaksMiB/63/iterations:1/manual_time", "", 0}}});
}
