// The saved-game codec on a 50 MB save, run as the editor runs it (nbcodec.exe as a child
// process, awaited), against its floor: a plain loop in this process that reads the file,
// XORs it with the same keystream stepped one byte at a time, and writes the result out,
// flushed to disk as the codec flushes its output.
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "FloorTiming.h"
#include "platform/Process.h"
#include "platform/SaveFormat.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nb::bench::ReadAll;
using nb::bench::WriteAll;
using namespace std::chrono_literals;

std::size_t SaveBytes()
{
    return nb::bench::QuickRun() ? 1u << 20 : 50'000'000;
}

// A save's text of about the given size: the sample save's text over and over.
std::string SaveText(std::size_t bytes)
{
    const std::string sample = ReadAll(NB_SAMPLE_SAVE_TEXT);
    std::string text;
    text.reserve(bytes + sample.size());
    while (text.size() < bytes)
        text += sample;
    text.resize(bytes);
    return text;
}

// The floor: read, XOR with the keystream as the format describes it, write, flush.
void ReadXorWrite(const fs::path& input, const fs::path& output, std::size_t skip)
{
    const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<unsigned char> piece(1u << 20);
    std::uint32_t state = 0x2545F491u;
    ::lseek(in, static_cast<off_t>(skip), SEEK_SET);
    for (;;) {
        const ssize_t got = ::read(in, piece.data(), piece.size());
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            piece[static_cast<std::size_t>(i)] ^= static_cast<unsigned char>(state >> 24);
        }
        benchmark::DoNotOptimize(::write(out, piece.data(), static_cast<std::size_t>(got)));
    }
    ::fsync(out);
    ::close(out);
    ::close(in);
}

class CodecFolder
{
public:
    CodecFolder()
        : Root(fs::temp_directory_path() / ("nb-codec-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(Root);
        Text = SaveText(SaveBytes());
        WriteAll(Root / "plain.ini", Text);
        WriteAll(Root / "save.nb", nb::EncodeSave(Text));
    }
    CodecFolder(const CodecFolder&) = delete;
    CodecFolder& operator=(const CodecFolder&) = delete;
    ~CodecFolder() { fs::remove_all(Root); }

    fs::path Root;
    std::string Text;
};

bool RunCodec(const std::string& direction, const fs::path& input, const fs::path& output)
{
    nb::ProgramLaunch launch;
    launch.Program = NB_CODEC_PATH;
    launch.Arguments = {direction, input.string(), output.string()};
    return nb::RunAndWait(launch, 60s, {}).ExitCode == 0;
}

// range(0): 1 to decode the save (as Save Trent first does), 0 to encode the text.
void BM_Codec(benchmark::State& state)
{
    const CodecFolder folder;
    const bool decode = state.range(0) != 0;
    const fs::path input = folder.Root / (decode ? "save.nb" : "plain.ini");
    bool ran = true;
    nb::bench::TimeAgainstFloor(
        state,
        [&] { ran = RunCodec(decode ? "-d" : "-e", input, folder.Root / "codec.out") && ran; },
        [&] {
            ReadXorWrite(input, folder.Root / "floor.out", decode ? nb::SaveHeader.size() : 0);
        });
    const std::string codec = ReadAll(folder.Root / "codec.out");
    const std::string floor = ReadAll(folder.Root / "floor.out");
    if (!ran)
        state.SkipWithError("nbcodec.exe failed");
    else if (decode ? codec != folder.Text : codec != nb::EncodeSave(folder.Text))
        state.SkipWithError("nbcodec.exe wrote other bytes than the format's");
    else if (codec.substr(decode ? 0 : nb::SaveHeader.size()) != floor)
        state.SkipWithError("the codec's keystream is not the one the format describes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(folder.Text.size()));
}
BENCHMARK(BM_Codec)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(
        argc, argv,
        {.Ratios = {
             {"Decode a 50 MB save, against read-XOR-write", "BM_Codec/1/manual_time", "", 1.2},
             {"Encode a 50 MB save, against read-XOR-write", "BM_Codec/0/manual_time", "", 1.2}}});
}
