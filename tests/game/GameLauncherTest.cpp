/*
 * Checks which program StartGame runs for a game found in a Wine prefix, and with which arguments.
 * Each case builds a home folder with the game in one launcher's prefix and fills PATH with
 * scripts that write their name, WINEPREFIX and arguments to a file. The test starts the game,
 * waits for the script to end and compares that file and the error text with the case. A last test
 * covers a home without the game, where a message is shown instead.
 */
#include "GameFixture.h"
#include "platform/UserPlaces.h"
#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#include <chrono>
#include <thread>

namespace nb {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using test::WriteTree;

struct LauncherCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* prefix;              // below the home folder
    const char* lutrisGameFile;      // below ~/.config/lutris/games, naming the prefix; or none
    std::vector<std::string> onPath; // stand-in programs on PATH, each recording how it ran
    // What ran: its name, WINEPREFIX, then each argument, "{exe}" and "{prefix}" standing for
    // the game's program and its prefix. Empty: nothing ran.
    std::vector<std::string> ran;
    // Empty when the start is expected to succeed.
    const char* error; // the error box's text, "{exe}" standing for the game's program
};

std::string Filled(std::string text, const std::filesystem::path& exe,
                   const std::filesystem::path& prefix)
{
    // After each replacement the search begins again at the front, so a mark may occur several
    // times, but the paths themselves must not contain one.
    for (const auto& [mark, value] : {std::pair{std::string("{exe}"), exe.string()},
                                      std::pair{std::string("{prefix}"), prefix.string()}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    return text;
}

// A player's home without WINEPREFIX: the game in a prefix of one launcher, and stand-ins of
// the launchers and of wine on PATH that write down how they were run.
class GameLaunchers : public test::GameFixture, public testing::WithParamInterface<LauncherCase>
{
protected:
    // The base class is complete before these members are set up, so root can be used here. The
    // fixture's own game object was built earlier for the fixture's prefix, which is why the tests
    // below create another one from the environment.
    test::ScopedEnvironmentVariable homeVariable{"HOME", (root / "home").string()};
    test::ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", std::nullopt};
    test::ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", std::nullopt};
    test::ScopedEnvironmentVariable winePrefix{"WINEPREFIX", std::nullopt};
    // PATH holds this folder alone, so a Steam or wine installed on the machine is not picked up
    // through it. The test creates the folder and its scripts later.
    test::ScopedEnvironmentVariable path{"PATH", (root / "bin").string()};
};

TEST_P(GameLaunchers, StartRunsTheGameThroughTheLauncherThatOwnsItsPrefix)
{
    const LauncherCase& c = GetParam();
    const auto home = root / "home";
    const auto gamePrefix = home / c.prefix;
    const auto gameFolder = test::MakePrefixWithGame(gamePrefix, "win64");
    const auto exe = gameFolder / "exe" / "Nebulark.exe";
    // The length is given because the bytes contain nulls; without it the string would end after
    // the first three.
    WriteBytes(exe, std::string("MZ\x90\0\3\0", 6));
    // Only the Lutris cases have this file. It ties the prefix to a game name, which the expected
    // command takes from the file name: nebulark-1700000000.yml gives nebulark.
    if (c.lutrisGameFile != nullptr)
        WriteTree(home / ".config/lutris/games" / c.lutrisGameFile,
                  "game:\n  exe: " + exe.string() + "\n  prefix: " + gamePrefix.string() +
                      "\nsystem: {}\n");
    const auto record = root / "ran.txt";
    std::filesystem::create_directories(root / "bin");
    // Each script writes one line per item, and an unset WINEPREFIX leaves an empty line, which is
    // the "" in second place of the launcher cases. The file is overwritten on each run, so it
    // shows the last program that ran.
    for (const std::string& name : c.onPath)
        test::WriteScript(root / "bin" / name, "printf '%s\\n' '" + name +
                                                   "' \"$WINEPREFIX\" \"$@\" > '" +
                                                   record.string() + "'");

    // The environment and the files are in place by now, so the lookup can find the prefix through
    // HOME.
    GameInstallation launched(editor, UserPlacesFromEnvironment());
    EXPECT_EQ(test::ErrorOf([&] { launched.StartGame(); }), Filled(c.error, exe, gamePrefix));
    // The script may still be writing when StartGame returns. The wait ends as soon as the game no
    // longer runs, or after 500 rounds of 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && launched.GameRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::string ran;
    for (const std::string& line : c.ran)
        ran += Filled(line, exe, gamePrefix) + "\n";
    // A missing record counts as empty text, which equals the expectation of a case where nothing
    // ran.
    EXPECT_EQ(std::filesystem::exists(record) ? ReadBytes(record) : "", ran);
    // Even a failed start shows no message in the view; its text reaches the test through ErrorOf
    // alone.
    EXPECT_EQ(view.events, std::vector<std::string>{});
}

// The cases keep pointers from c_str(), so these strings must live as long as the tests run.
const std::string Steam = ".local/share/Steam/steamapps/compatdata/228980/pfx";
const std::string FlatpakSteam =
    ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/228980/pfx";
// With every program on PATH, a case shows that the prefix decides the launcher, not what happens
// to be installed.
const std::vector<std::string> AllPrograms = {"steam", "lutris", "bottles-cli", "flatpak", "wine"};
// Only wine is expected to get WINEPREFIX; the launchers are run without it.
const std::vector<std::string> WineRan = {"wine", "{prefix}", "{exe}"};

// Steam takes a store game's id as it is, but a shortcut's 32-bit id goes into the upper half of a
// 64-bit one: 3228935120 * 4294967296 + 33554432 = 13868170741339389952. The folder 4294967296 is
// 2 to the power of 32, one more than an app id can hold. In the last three cases wine is on PATH
// and still must not run: a name that is refused ends the start, while a launcher that is missing
// falls back to wine.
INSTANTIATE_TEST_SUITE_P(
    Homes, GameLaunchers,
    testing::Values(
        // A Proton player without wine at all.
        LauncherCase{"SteamNative",
                     Steam.c_str(),
                     nullptr,
                     {"steam"},
                     {"steam", "", "steam://rungameid/228980"},
                     ""},
        LauncherCase{"SteamFlatpak",
                     FlatpakSteam.c_str(),
                     nullptr,
                     AllPrograms,
                     {"flatpak", "", "run", "com.valvesoftware.Steam", "steam://rungameid/228980"},
                     ""},
        // A game added to Steam by hand: its prefix is named by the shortcut's app id.
        LauncherCase{"NonSteamShortcut",
                     ".local/share/Steam/steamapps/compatdata/3228935120/pfx",
                     nullptr,
                     AllPrograms,
                     {"steam", "", "steam://rungameid/13868170741339389952"},
                     ""},
        LauncherCase{"Lutris",
                     "Games/nebulark",
                     "nebulark-1700000000.yml",
                     AllPrograms,
                     {"lutris", "", "lutris:rungame/nebulark"},
                     ""},
        LauncherCase{"BottlesNative",
                     ".local/share/bottles/bottles/Games Bottle",
                     nullptr,
                     AllPrograms,
                     {"bottles-cli", "", "run", "-b", "Games Bottle", "-e", "{exe}"},
                     ""},
        LauncherCase{"BottlesFlatpak",
                     ".var/app/com.usebottles.bottles/data/bottles/bottles/Nebulark",
                     nullptr,
                     AllPrograms,
                     {"flatpak", "", "run", "--command=bottles-cli", "com.usebottles.bottles",
                      "run", "-b", "Nebulark", "-e", "{exe}"},
                     ""},
        LauncherCase{"PlainPrefix", ".wine", nullptr, AllPrograms, WineRan, ""},
        LauncherCase{"LauncherMissingRunsWine", Steam.c_str(), nullptr, {"wine"}, WineRan, ""},
        LauncherCase{"BothMissing",
                     Steam.c_str(),
                     nullptr,
                     {},
                     {},
                     "Cannot start the game \"{exe}\" through Steam (steam: No such file or "
                     "directory), nor with wine (wine: No such file or directory)."},
        // Names from the player's files that a launcher would misread: nothing runs.
        LauncherCase{"SteamFolderThatIsNoAppId",
                     ".local/share/Steam/steamapps/compatdata/4294967296/pfx",
                     nullptr,
                     AllPrograms,
                     {},
                     "Cannot start the game through Steam: the folder \"4294967296\" of its "
                     "prefix is not a Steam app id."},
        LauncherCase{"SlugReadAsAnOption",
                     "Games/nebulark",
                     "--help-1700000000.yml",
                     AllPrograms,
                     {},
                     "Cannot start the game through Lutris: the game name \"--help\" begins "
                     "with \"-\" and would be read as an option."},
        LauncherCase{"BottleNameWithASeparator",
                     ".local/share/bottles/bottles/a\\b",
                     nullptr,
                     AllPrograms,
                     {},
                     "Cannot start the game through Bottles: the bottle name \"a\\b\" holds a "
                     "path separator."}),
    [](const testing::TestParamInfo<LauncherCase>& param) { return param.param.name; });

// Without the game, Start says so as Save does, naming where it looked.
TEST_F(GameLaunchers, WithoutTheGameStartSaysWhereItLooked)
{
    // GetParam must not be called in this test, as it runs once and without a case.
    test::MakePrefix(root / "home" / ".wine", "");
    GameInstallation launched(editor, UserPlacesFromEnvironment());
    // A game that is not found is reported through the view, so no ErrorOf is needed around the
    // call.
    launched.StartGame();
    // The list names the prefix that exists in this home, with the home folder shortened to "~".
    EXPECT_EQ(view.events, std::vector<std::string>{
                               "message ERROR: Nebulark Directory Not found! Nebulark not "
                               "started!\n\nThe editor looked in these Wine prefixes:\n~/.wine\n\n"
                               "To use the game of another Wine prefix, start the editor with "
                               "WINEPREFIX=/path/to/prefix."});
    EXPECT_FALSE(launched.GameRunning());
}

} // namespace
} // namespace nb
