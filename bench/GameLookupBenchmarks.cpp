// How long a command waits for the game to be found in a home folder with hundreds of Wine
// prefixes (Steam makes one per Windows game), or in one prefix with a huge registry. Every
// command looks the game up afresh. The floor of a lookup is what `grep -lF` of the key does:
// each registry read once, in pieces, searched for the key's bytes as the file spells them.
#include "BenchRatios.h"
#include "FloorTiming.h"
#include "game/GameLocator.h"
#include "platform/WinePrefixes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nb::bench::QuickRun;

// Heavy Steam users have hundreds of prefixes, a fresh one's system.reg 1-2 MiB: each distinct,
// so the lookup reads each once, as it does on a real disk.
int PrefixCount()
{
    return QuickRun() ? 8 : 300;
}
int ManyPrefixCount()
{
    return QuickRun() ? 16 : 1000;
}
std::size_t LargeRegistryBytes()
{
    return QuickRun() ? 8u << 20 : 200u << 20;
}

constexpr std::string_view GameKeyLine =
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0]";

// A system.reg of about the given size, shaped like a real one: mostly class keys, and time
// zone, size and locale entries, so that the rarer letters occur as often as they do there
// (a real system.reg holds "z" or "Z" about 1,100 times in 1.5 MiB). Keys numbered from
// `first`, so that every prefix's file differs.
std::string RegistryText(std::size_t bytes, bool withGame, int first)
{
    std::string text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n";
    text.reserve(bytes + 256);
    char entry[300];
    for (int key = first; text.size() < bytes; ++key) {
        if (key % 27 == 0)
            std::snprintf(entry, sizeof entry,
                          "\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Time "
                          "Zones\\\\Zone %d] 1700000000\n#time=1da0c0ffee00000\n\"Display\"="
                          "\"(UTC+%02d:00) Standard Time\"\n\"MaxSize\"=dword:%08x\n",
                          key, key % 13, key);
        else
            std::snprintf(entry, sizeof entry,
                          "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-0000-0000-C000-000000000046}] "
                          "1700000000\n#time=1da0c0ffee00000\n@=\"Component %d\"\n"
                          "\"ThreadingModel\"=\"Both\"\n",
                          key, key);
        text += entry;
    }
    if (withGame)
        text += "\n" + std::string(GameKeyLine) +
                " 1700000000\n\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n";
    return text;
}

// A home folder whose Steam folder holds prefixCount Proton prefixes; the game, when wanted, is
// installed in the last one looked in.
class Home
{
public:
    Home(std::size_t registryBytes, bool withGame, int prefixCount)
        : m_root(fs::temp_directory_path() / ("nb-bench-home-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (int app = 0; app < prefixCount; ++app) {
            const auto prefix = m_root / ".local/share/Steam/steamapps/compatdata" /
                                std::to_string(100000 + app) / "pfx";
            fs::create_directories(prefix / "dosdevices");
            fs::create_directories(prefix / "drive_c/Games/Nebulark/DATA/CHARACTERS");
            fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
            const bool game = withGame && app == prefixCount - 1;
            const std::string text = RegistryText(registryBytes, game, app * 100'000);
            std::ofstream(prefix / "system.reg", std::ios::binary)
                .write(text.data(), static_cast<std::streamsize>(text.size()));
            Registries.push_back(prefix / "system.reg");
            if (app == 0)
                RareLetters =
                    std::ranges::count_if(text, [](char c) { return c == 'z' || c == 'Z'; });
        }
        Places = {.WinePrefix = {},
                  .Home = m_root,
                  .DataHome = m_root / ".local/share",
                  .ConfigHome = m_root / ".config"};
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    ~Home() { fs::remove_all(m_root); }

    nb::UserPlaces Places;
    std::vector<fs::path> Registries; // in the order the lookup reads them
    std::ptrdiff_t RareLetters = 0;   // "z" and "Z" in the first registry

private:
    fs::path m_root;
};

// grep -lF: the files that hold the bytes, each read once in pieces of 1 MiB.
std::size_t FilesHolding(const std::vector<fs::path>& files, std::string_view bytes)
{
    std::vector<char> piece((1u << 20) + bytes.size());
    std::size_t holding = 0;
    for (const fs::path& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        std::size_t kept = 0;
        for (;;) {
            const ssize_t got = ::read(fd, piece.data() + kept, piece.size() - kept);
            if (got <= 0)
                break;
            const std::size_t filled = kept + static_cast<std::size_t>(got);
            if (::memmem(piece.data(), filled, bytes.data(), bytes.size()) != nullptr) {
                ++holding;
                break;
            }
            kept = std::min(filled, bytes.size() - 1);
            std::memmove(piece.data(), piece.data() + filled - kept, kept);
        }
        ::close(fd);
    }
    return holding;
}

// The resident memory's peak since the last reset, in bytes; the reset makes the peak the
// current size (Linux's clear_refs).
std::size_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}
std::size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The lookup and its floor over one home; checks that both found what the home holds.
void LookUpAgainstGrep(benchmark::State& state, const Home& home, bool withGame)
{
    nb::GameLocation found;
    std::size_t holding = 0;
    std::size_t lookupPeak = 0;
    nb::bench::TimeAgainstFloor(
        state,
        [&] {
            ResetPeakResident();
            const std::size_t before = ResidentBytes();
            found = nb::LocateGame(home.Places);
            const std::size_t peak = PeakResidentBytes();
            lookupPeak = std::max(lookupPeak, peak > before ? peak - before : 0);
        },
        [&] { holding = FilesHolding(home.Registries, "Rezirudur Edodi\\\\Nebulark\\\\1.0"); });
    if (found.Found() != withGame || holding != (withGame ? 1u : 0u))
        state.SkipWithError(withGame ? "the game was not found in the last prefix"
                                     : "a game was found where none is");
    else if (withGame && found.WinePrefix != home.Registries.back().parent_path())
        state.SkipWithError("the game was found in the wrong prefix");
    state.counters["prefixes"] = static_cast<double>(home.Registries.size());
    state.counters["rare_letters"] = static_cast<double>(home.RareLetters);
    state.counters["peak_MiB"] = static_cast<double>(lookupPeak) / (1 << 20);
}

void BM_ListWinePrefixes(benchmark::State& state)
{
    const Home home(4096, false, PrefixCount());
    std::size_t listed = 0;
    std::size_t seen = 0;
    nb::bench::TimeAgainstFloor(
        state, [&] { listed = nb::ListWinePrefixes(home.Places).Prefixes.size(); },
        [&] {
            // The floor: the folder listed and each prefix's registry looked at.
            seen = 0;
            for (const fs::directory_entry& app :
                 fs::directory_iterator(home.Places.DataHome / "Steam/steamapps/compatdata"))
                seen += fs::exists(app.path() / "pfx/system.reg") ? 1 : 0;
        });
    if (listed != home.Registries.size() || seen != listed)
        state.SkipWithError(("listed " + std::to_string(listed) + " of " +
                             std::to_string(home.Registries.size()) + " prefixes")
                                .c_str());
}
BENCHMARK(BM_ListWinePrefixes)->UseManualTime()->Unit(benchmark::kMillisecond);

// range(0): KiB per system.reg (a fresh prefix's is 1-2 MiB); range(1): 1 when the game is in
// the last prefix, 0 when it is in none (every registry is read).
void BM_LocateGame(benchmark::State& state)
{
    const bool withGame = state.range(1) != 0;
    const Home home(static_cast<std::size_t>(state.range(0)) * 1024, withGame, PrefixCount());
    LookUpAgainstGrep(state, home, withGame);
}
BENCHMARK(BM_LocateGame)
    ->Args({64, 1})
    ->Args({64, 0})
    ->Args({1536, 1})
    ->Args({1536, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A thousand prefixes with registries of a fresh prefix's size, the game in the last one.
void BM_LocateGameManyPrefixes(benchmark::State& state)
{
    const Home home(1536 * 1024, true, ManyPrefixCount());
    LookUpAgainstGrep(state, home, true);
}
BENCHMARK(BM_LocateGameManyPrefixes)->UseManualTime()->Unit(benchmark::kMillisecond);

// One prefix with a 200 MB system.reg: range(0) 1 when it holds the game (at its end), 0 when
// it does not.
void BM_LocateGameLargeRegistry(benchmark::State& state)
{
    const bool withGame = state.range(0) != 0;
    const Home home(LargeRegistryBytes(), withGame, 1);
    LookUpAgainstGrep(state, home, withGame);
}
BENCHMARK(BM_LocateGameLargeRegistry)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(
        argc, argv,
        {.Ratios = {
             {"Listing 300 prefixes, against listing the folder", "BM_ListWinePrefixes/manual_time",
              "", 0},
             {"Lookup, 300 x 64 KiB, game in the last", "BM_LocateGame/64/1/manual_time", "", 1.5},
             {"Lookup, 300 x 64 KiB, no game", "BM_LocateGame/64/0/manual_time", "", 1.5},
             {"Lookup, 300 x 1.5 MiB, game in the last", "BM_LocateGame/1536/1/manual_time", "",
              1.5},
             {"Lookup, 300 x 1.5 MiB, no game", "BM_LocateGame/1536/0/manual_time", "", 1.5},
             {"Lookup, 1,000 x 1.5 MiB, game in the last", "BM_LocateGameManyPrefixes/manual_time",
              "", 1.5},
             {"Lookup, 200 MB registry without the key", "BM_LocateGameLargeRegistry/0/manual_time",
              "", 1.5},
             {"Lookup, 200 MB registry holding the key", "BM_LocateGameLargeRegistry/1/manual_time",
              "", 1.5}}});
}
