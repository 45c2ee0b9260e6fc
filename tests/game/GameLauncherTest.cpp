/*
 * Checks how the game is started from a Wine prefix: which program is run, with which arguments,
 * and what the player learns when that program is missing, ends early or must not be used. The
 * tests build a home folder with a prefix in it and, where something is to run, put shell scripts
 * named like the launchers and wine on PATH. Those scripts write to a record file, which is
 * compared with the runs expected; errors are compared as text and messages to the player through
 * view.events. The environment has to be set before UserPlacesFromEnvironment is called, and the
 * files have to exist before the start looks for them.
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

// One place for the prefix and the outcome expected of it. The text members are bare pointers, so
// they must point at literals or at strings that outlive the cases, as Steam and FlatpakSteam
// below do.
struct LauncherCase
{
    // Ends up in the test's name through the lambda at the end of the suite, so it has to be
    // unique there and made of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    const char* prefix;              // below the home folder
    const char* lutrisGameFile;      // below ~/.config/lutris/games, naming the prefix; or none
    std::vector<std::string> onPath; // stand-in programs on PATH, each recording how it ran
    // What ran: its name, WINEPREFIX, then each argument, "{exe}" and "{prefix}" standing for
    // the game's program and its prefix. Empty: nothing ran.
    std::vector<std::string> ran;
    // An empty text means that Start must succeed.
    const char* error; // the error box's text, "{exe}" standing for the game's program
};

// Puts the real paths into an expected text, since the home folder is known only once the test
// runs. A text without marks comes back unchanged.
std::string Filled(std::string text, const std::filesystem::path& exe,
                   const std::filesystem::path& prefix)
{
    // Each search begins again at the front of the text, so a path that itself held the mark would
    // keep the loop going for ever. "{exe}" is filled in first, and its value is then searched for
    // "{prefix}" too.
    for (const auto& [mark, value] : {std::pair{std::string("{exe}"), exe.string()},
                                      std::pair{std::string("{prefix}"), prefix.string()}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    return text;
}

// Follows the start as the window does, until it runs the game or gives up; the error it gave
// up with, if any.
std::string FollowedToTheEnd(GamePlay& play)
{
    // One turn for each program started. When steam fails and wine takes over, the first turn ends
    // with FollowStart returning true and the second waits for wine.
    for (;;) {
        // Waits 1000 times 10 ms, about ten seconds, at most, so a program that hangs cannot hang
        // the test here.
        for (int i = 0; i < 1000 && play.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Stays false when FollowStart throws, because the assignment is then never reached; the
        // loop ends and the error's text is returned.
        bool startedAgain = false;
        const std::string error = test::ErrorOf([&] { startedAgain = play.FollowStart(); });
        if (!startedAgain)
            return error;
    }
}

// A player's home without WINEPREFIX, and a folder of stand-ins for the launchers and wine
// alone on PATH.
class PlayersHome : public test::GameFixture
{
protected:
    // The base class is complete before these members are made, so root can be used here. They are
    // set before a test's body runs, and therefore before it reads the user's places.
    test::ScopedEnvironmentVariable homeVariable{"HOME", (root / "home").string()};
    // Without these two variables the XDG defaults below HOME hold, ~/.local/share and ~/.config,
    // which is where the cases put their Steam, Bottles and Lutris files. A value from the machine
    // running the test would lead away from them.
    test::ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", std::nullopt};
    test::ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", std::nullopt};
    test::ScopedEnvironmentVariable winePrefix{"WINEPREFIX", std::nullopt};
    // No other folder is on PATH, so a steam or wine installed on the machine cannot be picked up.
    // The scripts therefore have to keep to what the shell has built in or name a program by its
    // full path, as /bin/sleep below. The folder itself is created by the tests that need it.
    test::ScopedEnvironmentVariable path{"PATH", (root / "bin").string()};
};

// The game in a prefix of one launcher, and stand-ins on PATH that write down how they were run.
class GameLaunchers : public PlayersHome, public testing::WithParamInterface<LauncherCase>
{
};

// Builds the prefix where the launcher would keep it, starts the game and compares the record with
// the run expected. The cases with an error text go through the same steps: Start must fail with
// exactly that text and the record must not exist.
TEST_P(GameLaunchers, StartRunsTheGameThroughTheLauncherThatOwnsItsPrefix)
{
    const LauncherCase& c = GetParam();
    const auto home = root / "home";
    const auto gamePrefix = home / c.prefix;
    const auto gameFolder = test::MakePrefixWithGame(gamePrefix, "win64");
    const auto exe = gameFolder / "exe" / "Nebulark.exe";
    // The length is given because the text holds zero bytes: made from the pointer alone, the
    // string would end after its first three bytes.
    WriteBytes(exe, std::string("MZ\x90\0\3\0", 6));
    // Lutris prefixes lie in no folder that gives them away, so the game file is what ties this
    // prefix to Lutris: it names the same prefix and program that were just created.
    if (c.lutrisGameFile != nullptr)
        WriteTree(home / ".config/lutris/games" / c.lutrisGameFile,
                  "game:\n  exe: " + exe.string() + "\n  prefix: " + gamePrefix.string() +
                      "\nsystem: {}\n");
    const auto record = root / "ran.txt";
    std::filesystem::create_directories(root / "bin");
    for (const std::string& name : c.onPath)
        test::WriteScript(root / "bin" / name, "printf '%s\\n' '" + name +
                                                   "' \"$WINEPREFIX\" \"$@\" > '" +
                                                   record.string() + "'");

    // Made only now, with the prefix, the Lutris file and the scripts in place.
    GameInstallation launched(editor, UserPlacesFromEnvironment());
    GamePlay launchedPlay(editor, launched);
    // A launcher that is not on PATH and a name that is refused both show here, at the start
    // itself, and not while the start is followed.
    EXPECT_EQ(test::ErrorOf([&] { launchedPlay.Start(); }), Filled(c.error, exe, gamePrefix));
    // Holds for a refused start as well: with nothing running, following must end at once and
    // bring no second error.
    EXPECT_EQ(FollowedToTheEnd(launchedPlay), "");

    std::string ran;
    for (const std::string& line : c.ran)
        ran += Filled(line, exe, gamePrefix) + "\n";
    // A missing record counts as empty text. The cases that expect no run thus fail as soon as any
    // of the scripts was started.
    EXPECT_EQ(std::filesystem::exists(record) ? ReadBytes(record) : "", ran);
    // Nothing is told to the player in these cases, not even when the launcher is missing and wine
    // runs in its place. The message about wine belongs to a launcher that was started and then
    // failed, which EarlyEnds covers.
    EXPECT_EQ(view.events, std::vector<std::string>{});
}

// The cases keep c_str() pointers into this string and the next one, so both must stay unchanged
// and live at namespace scope. The folder above pfx is the app id that the start has to pass on.
const std::string Steam = ".local/share/Steam/steamapps/compatdata/228980/pfx";
// The same path as Steam's own, but below the home that Flatpak gives the app. Only this beginning
// tells that the start has to go through flatpak.
const std::string FlatpakSteam =
    ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/228980/pfx";
// With every program at hand, a case shows that the prefix decides which one runs and not what
// happens to be installed.
const std::vector<std::string> AllPrograms = {"steam", "lutris", "bottles-cli", "flatpak", "wine"};
// Wine is the one program here that is given WINEPREFIX; for the launchers that line of the record
// is empty, since they choose the prefix themselves.
const std::vector<std::string> WineRan = {"wine", "{prefix}", "{exe}"};

// Shortcut ids are the app id moved up 32 bits with 0x02000000 in the lower half: 3228935120 *
// 4294967296 + 33554432 = 13868170741339389952. The folder 4294967296 is 2 to the power of 32, one
// more than a 32-bit app id can be. A Lutris file name is cut at its last dash, so
// "nebulark-2-1700000000.yml" gives "nebulark-2" and "--help-1700000000.yml" gives "--help". A
// name that is refused does not fall back to wine, although wine is on PATH.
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
        // Steam writes an app id without leading zeros: "0228980" is no folder of Steam's.
        LauncherCase{"SteamFolderWithALeadingZero",
                     ".local/share/Steam/steamapps/compatdata/0228980/pfx",
                     nullptr,
                     AllPrograms,
                     {},
                     "Cannot start the game through Steam: the folder \"0228980\" of its "
                     "prefix is not a Steam app id."},
        LauncherCase{"LutrisSlugWithDigitsAndDashes",
                     "Games/nebulark",
                     "nebulark-2-1700000000.yml",
                     AllPrograms,
                     {"lutris", "", "lutris:rungame/nebulark-2"},
                     ""},
        // A slug Lutris would not make changes the URL it goes into.
        LauncherCase{"SlugWithUrlSigns",
                     "Games/nebulark",
                     "x?y#z-1700000000.yml",
                     AllPrograms,
                     {},
                     "Cannot start the game through Lutris: the game name \"x?y#z\" is not one "
                     "Lutris gives a game (lower-case letters, digits and \"-\")."},
        LauncherCase{"SlugEscapedAsInAUrl",
                     "Games/nebulark",
                     "%2e%2e%2f-1700000000.yml",
                     AllPrograms,
                     {},
                     "Cannot start the game through Lutris: the game name \"%2e%2e%2f\" is not "
                     "one Lutris gives a game (lower-case letters, digits and \"-\")."},
        LauncherCase{"SlugWithCapitals",
                     "Games/nebulark",
                     "Nebulark-1700000000.yml",
                     AllPrograms,
                     {},
                     "Cannot start the game through Lutris: the game name \"Nebulark\" is not "
                     "one Lutris gives a game (lower-case letters, digits and \"-\")."},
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

struct EarlyEndCase
{
    // Used for the test's name, under the same rules as the name of a LauncherCase.
    const char* name;
    const char* prefix; // below the home folder
    // Stand-ins on PATH: each appends its name to a record, then runs its script.
    std::vector<std::pair<std::string, std::string>> onPath;
    std::vector<std::string> ran;      // the names in that record
    std::vector<std::string> messages; // what the player was told
    const char* error; // the error box's text, "{exe}" standing for the game's program
};

// Kept apart from GameLaunchers because its scripts choose how they end, and more than one of them
// may run in a single test.
class EarlyEnds : public PlayersHome, public testing::WithParamInterface<EarlyEndCase>
{
};

// Start only has to launch the first program. Its end is noticed by FollowStart, which either
// starts wine and tells the player, or throws the error that names each way tried.
TEST_P(EarlyEnds, AStartThatEndsWithAnErrorIsToldWithItsLastLineAndTheNextWayIsTried)
{
    const EarlyEndCase& c = GetParam();
    const auto gamePrefix = root / "home" / c.prefix;
    const auto exe = test::MakePrefixWithGame(gamePrefix, "win64") / "exe" / "Nebulark.exe";
    WriteBytes(exe, std::string("MZ\x90\0\3\0", 6));
    const auto record = root / "ran.txt";
    std::filesystem::create_directories(root / "bin");
    // Appending keeps the runs in order when wine follows a launcher. The name is written before
    // the case's own script runs, so a program that fails or kills itself is recorded too.
    for (const auto& [name, script] : c.onPath)
        test::WriteScript(root / "bin" / name,
                          "echo " + name + " >> '" + record.string() + "'\n" + script);

    GameInstallation launched(editor, UserPlacesFromEnvironment());
    GamePlay launchedPlay(editor, launched);
    // The first program is on PATH in each case, so a failure here means that the test's set-up is
    // broken and the rest would tell nothing.
    ASSERT_TRUE(launchedPlay.Start());
    EXPECT_EQ(FollowedToTheEnd(launchedPlay), Filled(c.error, exe, gamePrefix));

    // The view records a message as "message " and its text. The whole list is compared, so a
    // message too many fails the test as well.
    std::vector<std::string> told;
    for (const std::string& message : c.messages)
        told.push_back("message " + message);
    EXPECT_EQ(view.events, told);
    std::string ran;
    for (const std::string& name : c.ran)
        ran += name + "\n";
    EXPECT_EQ(ReadBytes(record), ran);
}

// Written to the error output, from where the line has to find its way into the message.
const std::string SteamError = "echo 'Error: Steam is not running here' >&2\nexit 1";
const std::string WineError = "echo 'fixme:shell:stub' >&2\n"
                              "echo 'ShellExecuteEx failed: File not found.'\nexit 1";
// What the player reads when wine takes over: the program, its exit code and its last line of
// output in brackets.
const std::string SteamFallback =
    "Steam could not start the game (steam ended with exit code 1: Error: Steam is not running "
    "here). Nebulark is started with wine instead.";

// An exit code of 0 counts as a good start however soon it comes, so SteamHandsOver expects
// neither a message nor wine. In SteamFailsWithoutWine the message is absent because wine never
// started, and the error names both ways instead. A program that printed nothing, as in
// FlatpakSteamFailsSilently, is told by its exit code alone, without a colon and a line after it.
// In SteamKilled, $$ is the script's own process id, so it ends by signal 9 and has no exit code.
INSTANTIATE_TEST_SUITE_P(
    Starts, EarlyEnds,
    testing::Values(
        EarlyEndCase{"SteamFailsWineRuns",
                     Steam.c_str(),
                     {{"steam", SteamError}, {"wine", "exit 0"}},
                     {"steam", "wine"},
                     {SteamFallback},
                     ""},
        // A running Steam takes the start over, and its command line ends at once.
        EarlyEndCase{"SteamHandsOver",
                     Steam.c_str(),
                     {{"steam", "echo 'handing over to the running client'"}, {"wine", "exit 0"}},
                     {"steam"},
                     {},
                     ""},
        EarlyEndCase{"SteamAndWineFail",
                     Steam.c_str(),
                     {{"steam", SteamError}, {"wine", WineError}},
                     {"steam", "wine"},
                     {SteamFallback},
                     "Cannot start the game \"{exe}\" through Steam (steam ended with exit code "
                     "1: Error: Steam is not running here), nor with wine (wine ended with exit "
                     "code 1: ShellExecuteEx failed: File not found.)."},
        EarlyEndCase{"SteamFailsWithoutWine",
                     Steam.c_str(),
                     {{"steam", SteamError}},
                     {"steam"},
                     {},
                     "Cannot start the game \"{exe}\" through Steam (steam ended with exit code "
                     "1: Error: Steam is not running here), nor with wine (wine: No such file or "
                     "directory)."},
        EarlyEndCase{"WineFailsInAPlainPrefix",
                     ".wine",
                     {{"steam", "exit 0"}, {"wine", WineError}},
                     {"wine"},
                     {},
                     "Cannot start the game \"{exe}\". wine ended with exit code 1: "
                     "ShellExecuteEx failed: File not found."},
        EarlyEndCase{"FlatpakSteamFailsSilently",
                     FlatpakSteam.c_str(),
                     {{"flatpak", "exit 2"}, {"wine", "exit 0"}},
                     {"flatpak", "wine"},
                     {"The Flatpak Steam could not start the game (flatpak ended with exit code "
                      "2). Nebulark is started with wine instead."},
                     ""},
        EarlyEndCase{"SteamKilled",
                     Steam.c_str(),
                     {{"steam", "echo 'Steam is starting' >&2\nkill -9 $$"}, {"wine", "exit 0"}},
                     {"steam", "wine"},
                     {"Steam could not start the game (steam ended by signal 9: Steam is "
                      "starting). Nebulark is started with wine instead."},
                     ""}),
    [](const testing::TestParamInfo<EarlyEndCase>& param) { return param.param.name; });

// A program that ends with an error after the first seconds ran the game (the player quit
// it): nothing is told and nothing else is started.
TEST_F(PlayersHome, AnErrorAfterTheFirstSecondsStartsNothingElse)
{
    const auto gamePrefix = root / "home" / Steam;
    WriteBytes(test::MakePrefixWithGame(gamePrefix, "win64") / "exe" / "Nebulark.exe", "MZ");
    const auto record = root / "ran.txt";
    std::filesystem::create_directories(root / "bin");
    // Both scripts would fail in the same way, so the record shows whether wine was tried. They
    // sleep 0.2 seconds, which is twice the limit given to GameStarter below.
    for (const std::string name : {"steam", "wine"})
        test::WriteScript(root / "bin" / name,
                          "echo " + name + " >> '" + record.string() + "'\n/bin/sleep 0.2\nexit 1");
    GameInstallation launched(editor, UserPlacesFromEnvironment());
    // Has to come before LastLookup, which hands the result of this search to the starter.
    ASSERT_TRUE(launched.FindGameFolder());

    // The limit is 100 ms here in order to keep the test short. Steam's end after 200 ms lies
    // beyond it, so its exit code 1 counts as the end of a game that ran.
    GameStarter start(launched.LastLookup(), std::chrono::milliseconds(100));
    for (int i = 0; i < 1000 && start.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // No value means that there is nothing to tell and nothing was started in steam's place.
    EXPECT_EQ(start.FollowEnd(), std::nullopt);
    EXPECT_EQ(ReadBytes(record), "steam\n");
}

// An empty entry of PATH is the working folder, and the game runs in its exe folder: a wine
// there is not the player's.
TEST_F(PlayersHome, StartRunsTheWineOfPathNotOneInTheGameFolder)
{
    // A plain ~/.wine belongs to no launcher, so the start goes straight to wine, the name that is
    // looked up on PATH.
    const auto exeFolder = test::MakePrefixWithGame(root / "home" / ".wine", "win64") / "exe";
    WriteBytes(exeFolder / "Nebulark.exe", "MZ");
    const auto record = root / "ran.txt";
    std::filesystem::create_directories(root / "bin");
    // The two scripts write different lines, so the record tells which of them ran.
    test::WriteScript(root / "bin" / "wine", "echo wine >> '" + record.string() + "'");
    test::WriteScript(exeFolder / "wine",
                      "echo \"the game folder's\" >> '" + record.string() + "'");
    // Replaces the fixture's PATH for this test. The leading ":" makes the first entry empty, so a
    // search made from within the exe folder would find the wine there before the one in bin.
    const test::ScopedEnvironmentVariable searchPath("PATH", ":" + (root / "bin").string() +
                                                                 ":/usr/bin:/bin");

    GameInstallation launched(editor, UserPlacesFromEnvironment());
    GamePlay launchedPlay(editor, launched);
    ASSERT_TRUE(launchedPlay.Start());
    EXPECT_EQ(FollowedToTheEnd(launchedPlay), "");
    EXPECT_EQ(ReadBytes(record), "wine\n");
}

// Without the game, Start says so as Save does, naming where it looked.
TEST_F(PlayersHome, WithoutTheGameStartSaysWhereItLooked)
{
    // A prefix without the game: it is searched and then named in the message, while there is
    // nothing to start.
    test::MakePrefix(root / "home" / ".wine", "");
    GameInstallation launched(editor, UserPlacesFromEnvironment());
    GamePlay launchedPlay(editor, launched);
    // The result is not looked at, because what counts is the message. Unlike a launcher that
    // fails, a missing game is told through the view and not thrown; an exception here would fail
    // the test.
    launchedPlay.Start();
    EXPECT_EQ(view.events, std::vector<std::string>{
                               "message ERROR: Nebulark Directory Not found! Nebulark not "
                               "started!\n\nThe editor looked in these Wine prefixes:\n~/.wine\n\n"
                               "To use the game of another Wine prefix, start the editor with "
                               "WINEPREFIX=/path/to/prefix."});
    // After such a start there is nothing to follow.
    EXPECT_FALSE(launchedPlay.Running());
}

} // namespace
} // namespace nb
