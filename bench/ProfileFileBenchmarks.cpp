// The profile file's cost grows with the file's size alone: parse time linear and memory a
// small multiple of the bytes, for the shipped costume file repeated and for a file of bare
// line breaks (the worst case for a line-per-object representation), against reading the file
// once.
//   core_benchmarks --benchmark_filter=ProfileFile
// peak_rss_MiB is the process's peak so far: run one case alone to read its own peak.
#include "BenchFiles.h"
#include "FloorTiming.h"
#include "core/ProfileFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string ShippedCostumeFile()
{
    std::ifstream in(NB_SHIPPED_COSTUMES, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("nb-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

double PeakRssMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Load, look up a section that is not there (a scan of the whole file), then add it, as the
// first save of a character missing from the file does.
void ParseLookUpAndWrite(benchmark::State& state, const std::string& bytes)
{
    const auto file = WriteTemp("profile.ini", bytes);
    std::string before;
    std::string after;
    std::size_t read = 0;
    nb::bench::TimeAgainstFloor(
        state,
        [&] {
            nb::ProfileFile profile(file);
            before = profile.ReadString("CostumeNobody", "head ", "");
            profile.WriteString("CostumeNobody", "head ", " br_captain_head");
            after = profile.ReadString("CostumeNobody", "head ", "");
        },
        [&] { read = nb::bench::ReadAll(file).size(); });
    benchmark::DoNotOptimize(read);
    std::filesystem::remove(file);
    if (!before.empty() || after != "br_captain_head")
        state.SkipWithError(("the new section's head read back as \"" + after + "\"").c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_ProfileFileShippedTimes(benchmark::State& state)
{
    const std::string shipped = ShippedCostumeFile();
    std::string bytes;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        bytes += shipped;
    ParseLookUpAndWrite(state, bytes);
}
BENCHMARK(BM_ProfileFileShippedTimes)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();

void BM_ProfileFileBareLineBreaksMiB(benchmark::State& state)
{
    ParseLookUpAndWrite(state, std::string(static_cast<std::size_t>(state.range(0)) << 20, '\n'));
}
BENCHMARK(BM_ProfileFileBareLineBreaksMiB)
    ->Arg(1)
    ->Arg(8)
    ->Arg(63)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace
