/*
 * Checks the short text that tells the player which install of the game is meant. InstallName gets
 * the prefix, the launcher that owns it and the home folder, and each case compares its text with
 * the one expected. Nothing is read from disk, so the paths need not exist.
 */
#include "game/InstallName.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Wine prefixes are found off Windows only, named with POSIX paths.
#ifndef _WIN32

struct InstallCase
{
    // Serves as the test's name, so it must be unique and free of spaces and dashes.
    const char* name;
    PrefixLauncher launcher;
    // Depends on the launcher: an app id for Steam, the game's name for Lutris, the bottle's name
    // for Bottles, and empty for plain Wine.
    const char* owner;
    const char* prefix;
    const char* expected;
};

class InstallNameTest : public testing::TestWithParam<InstallCase>
{
};

// Each launcher's prefix is named the way its launcher names it; the home is shown as ~.
TEST_P(InstallNameTest, NamesTheInstallAsItsLauncherKnowsIt)
{
    const InstallCase& c = GetParam();
    GameLocation location;
    // The same in every case and absent from the texts expected: the prefix and its owner alone
    // make the name.
    location.Folder = "C:\\Games\\Nebulark";
    location.WinePrefix = c.prefix;
    location.Owner = {c.launcher, c.owner};
    EXPECT_EQ(InstallName(location, "/home/player"), c.expected);
}

// For Steam the library is the part of the prefix before /steamapps, so
// /mnt/games/SteamLibrary/steamapps/compatdata/2420110/pfx gives /mnt/games/SteamLibrary, and a
// separator at the end changes nothing. Lutris and Bottles are named by their owner, without a
// path. An empty prefix, as on Windows, gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Launchers, InstallNameTest,
    testing::Values(
        InstallCase{"Wine", PrefixLauncher::Wine, "", "/home/player/.wine",
                    "the Wine prefix ~/.wine"},
        InstallCase{"Steam", PrefixLauncher::Steam, "2420110",
                    "/mnt/games/SteamLibrary/steamapps/compatdata/2420110/pfx",
                    "the Steam library /mnt/games/SteamLibrary (app 2420110)"},
        InstallCase{"SteamTrailingSeparator", PrefixLauncher::Steam, "7",
                    "/home/player/.steam/steam/steamapps/compatdata/7/pfx/",
                    "the Steam library ~/.steam/steam (app 7)"},
        InstallCase{"FlatpakSteam", PrefixLauncher::FlatpakSteam, "7",
                    "/home/player/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
                    "compatdata/7/pfx",
                    "the Flatpak Steam library "
                    "~/.var/app/com.valvesoftware.Steam/.local/share/Steam (app 7)"},
        InstallCase{"Lutris", PrefixLauncher::Lutris, "nebulark", "/home/player/Games/nebulark",
                    "the Lutris game \"nebulark\""},
        InstallCase{"Bottles", PrefixLauncher::Bottles, "Games",
                    "/home/player/.local/share/bottles/bottles/Games",
                    "the Bottles bottle \"Games\""},
        InstallCase{"FlatpakBottles", PrefixLauncher::FlatpakBottles, "Games",
                    "/home/player/.var/app/com.usebottles.bottles/data/bottles/bottles/Games",
                    "the Flatpak Bottles bottle \"Games\""},
        InstallCase{"Windows", PrefixLauncher::Wine, "", "", ""}),
    [](const testing::TestParamInfo<InstallCase>& testCase) {
        return std::string(testCase.param.name);
    });

#endif

} // namespace
} // namespace nb
