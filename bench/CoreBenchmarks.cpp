// What a user waits on in the core: a character switch (profile read + two picture decodes)
// and the render of the game's costume file before a save.
#include "core/CostumeFile.h"
#include "core/Picture.h"
#include "core/ProfileFile.h"
#include "core/TextBuffer.h"

#include <benchmark/benchmark.h>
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

void BM_ReadCostume(benchmark::State& state)
{
    const auto file = WriteTemp("costumes.ini", MakeCostumeFile(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::ReadCostume(file, "Tobias"));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadCostume)->Arg(300)->Arg(3000);

void BM_RenderGameCostumes(benchmark::State& state)
{
    const auto file = WriteTemp("render.ini", MakeCostumeFile(static_cast<int>(state.range(0))));
    nb::TextBuffer buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::RenderGameCostumes(buffer, file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_RenderGameCostumes)->Arg(300)->Arg(3000);

void BM_DecodeBody(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(160, 375);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::DecodeJpeg(jpeg, "body.jpg"));
}
BENCHMARK(BM_DecodeBody);

void BM_DecodeLargeHeadScaled(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(2048, 2048);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::DecodeJpeg(jpeg, "head.jpg", 240, 240));
}
BENCHMARK(BM_DecodeLargeHeadScaled);

} // namespace
