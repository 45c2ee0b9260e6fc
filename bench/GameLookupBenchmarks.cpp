// How long a command waits for the game to be found in a home folder with hundreds or thousands
// of Wine prefixes (Steam makes one per Windows game). Every command looks the game up afresh.
#include "game/GameLocator.h"
#include "platform/WinePrefixes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int PrefixCount = 300;
// A heavy Steam user's home: every game ever started left its prefix behind.
constexpr int ManyPrefixCount = 5000;

// A system.reg of about the given size, with keys like those of a fresh prefix.
std::string RegistryText(std::size_t bytes, bool withGame)
{
    std::string text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n";
    for (int key = 0; text.size() < bytes; ++key) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-0000-0000-C000-000000000046}] "
                      "1700000000\n#time=1da0c0ffee00000\n@=\"Component %d\"\n"
                      "\"ThreadingModel\"=\"Both\"\n",
                      key, key);
        text += line;
    }
    if (withGame)
        text += "\n[Software\\\\Wow6432Node\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0] "
                "1700000000\n\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n";
    return text;
}

// A home folder whose Steam folder holds prefixCount Proton prefixes; the game, when wanted, is
// installed in the last one looked in. The registries without the game are hard links to one
// file, so that thousands of real-size ones fit on a small disk (read from the page cache, as
// they are on any lookup but the first).
class Home
{
public:
    Home(std::size_t registryBytes, bool withGame, int prefixCount = PrefixCount)
        : m_root(std::filesystem::temp_directory_path() /
                 ("nb-bench-home-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        const std::filesystem::path plain = m_root / "plain.reg";
        std::ofstream(plain, std::ios::binary) << RegistryText(registryBytes, false);
        const std::string game = RegistryText(registryBytes, true);
        for (int app = 0; app < prefixCount; ++app) {
            const auto prefix = m_root / ".local/share/Steam/steamapps/compatdata" /
                                std::to_string(100000 + app) / "pfx";
            std::filesystem::create_directories(prefix / "dosdevices");
            std::filesystem::create_directories(prefix / "drive_c/Games/Nebulark/DATA/CHARACTERS");
            std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
            if (withGame && app == prefixCount - 1)
                std::ofstream(prefix / "system.reg", std::ios::binary) << game;
            else
                std::filesystem::create_hard_link(plain, prefix / "system.reg");
        }
        Places = {.WinePrefix = {},
                  .Home = m_root,
                  .DataHome = m_root / ".local/share",
                  .ConfigHome = m_root / ".config"};
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    ~Home() { std::filesystem::remove_all(m_root); }

    nb::UserPlaces Places;

private:
    std::filesystem::path m_root;
};

void BM_ListWinePrefixes(benchmark::State& state)
{
    const Home home(4096, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::ListWinePrefixes(home.Places));
}
BENCHMARK(BM_ListWinePrefixes)->Unit(benchmark::kMillisecond);

// range(0): KiB per system.reg (a fresh prefix's is 1-2 MiB); range(1): 1 when the game is in
// the last prefix, 0 when it is in none (every registry is read).
void BM_LocateGame(benchmark::State& state)
{
    const Home home(static_cast<std::size_t>(state.range(0)) * 1024, state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::LocateGame(home.Places));
    state.SetLabel(std::to_string(PrefixCount) + " prefixes");
}
BENCHMARK(BM_LocateGame)
    ->Args({64, 1})
    ->Args({64, 0})
    ->Args({1536, 1})
    ->Args({1536, 0})
    ->Unit(benchmark::kMillisecond);

// 5,000 prefixes with registries of a fresh prefix's size (1.5 MiB), the game in the last one.
void BM_LocateGameManyPrefixes(benchmark::State& state)
{
    const Home home(1536 * 1024, true, ManyPrefixCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::LocateGame(home.Places));
    state.SetLabel(std::to_string(ManyPrefixCount) + " prefixes");
}
BENCHMARK(BM_LocateGameManyPrefixes)->Unit(benchmark::kMillisecond)->Iterations(3);

// One prefix with a 200 MiB system.reg: range(0) 1 when it holds the game, 0 when it does not.
void BM_LocateGameLargeRegistry(benchmark::State& state)
{
    const Home home(200u << 20, state.range(0) != 0, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::LocateGame(home.Places));
}
BENCHMARK(BM_LocateGameLargeRegistry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
