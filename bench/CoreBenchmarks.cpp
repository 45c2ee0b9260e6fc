// What a user waits on in the core: a character switch (profile read + two picture decodes)
// and the render of the game's costume file before a save.
#include "BenchRatios.h"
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
    nb::Costume tobias;
    for (auto _ : state) {
        tobias = nb::ReadCostume(file, "Tobias");
        benchmark::DoNotOptimize(tobias);
    }
    std::filesystem::remove(file);
    if (tobias.Head != "br_captain_head" || tobias.Body != "pl_trent_body")
        state.SkipWithError(("Tobias read as " + tobias.Head + " / " + tobias.Body).c_str());
}
BENCHMARK(BM_ReadCostume)->Arg(300)->Arg(3000);

void BM_RenderGameCostumes(benchmark::State& state)
{
    const auto file = WriteTemp("render.ini", MakeCostumeFile(static_cast<int>(state.range(0))));
    nb::TextBuffer buffer;
    std::string rendered;
    for (auto _ : state) {
        rendered = nb::RenderGameCostumes(buffer, file);
        benchmark::DoNotOptimize(rendered.data());
    }
    std::filesystem::remove(file);
    // Every character section comes out as the game names it, and no other line changes.
    if (rendered.find("[CostumeTobias]") != std::string::npos ||
        rendered.find("nickname = npc" + std::to_string(state.range(0) - 1) + "\r\n") ==
            std::string::npos)
        state.SkipWithError("the rendered file is not the game's form of the editor's");
}
BENCHMARK(BM_RenderGameCostumes)->Arg(300)->Arg(3000);

void BM_DecodeBody(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(160, 375);
    nb::Picture picture;
    for (auto _ : state) {
        picture = nb::DecodeJpeg(jpeg, "body.jpg");
        benchmark::DoNotOptimize(picture.Pixels.data());
    }
    if (picture.Width != 160 || picture.Height != 375)
        state.SkipWithError("the body was not decoded whole");
}
BENCHMARK(BM_DecodeBody);

void BM_DecodeLargeHeadScaled(benchmark::State& state)
{
    const std::string jpeg = MakeJpeg(2048, 2048);
    nb::Picture picture;
    for (auto _ : state) {
        picture = nb::DecodeJpeg(jpeg, "head.jpg", 240, 240);
        benchmark::DoNotOptimize(picture.Pixels.data());
    }
    // 1/8 is the smallest of the decoder's scales that still covers 240 x 240.
    if (picture.Width != 256 || picture.Height != 256)
        state.SkipWithError("the large head was not decoded at 1/8 of its size");
}
BENCHMARK(BM_DecodeLargeHeadScaled);

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(argc, argv);
}
