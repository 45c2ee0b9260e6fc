#include "game/GameFolder.h"
#include "game/GameLocator.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The demo game is what `make run` prepares for the editor under Wine: nothing of Windows.
#ifndef _WIN32
#include <sys/wait.h>

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::WriteBytes;

// A build folder as `make run` leaves it (the shipped costume file, the editor's lookup of the
// game) and a home folder of a player.
class DemoGame : public testing::Test
{
protected:
    DemoGame()
    {
        std::filesystem::create_directories(build / "editor" / "OriginalInis");
        WriteBytes(build / "editor" / "OriginalInis" / "Costumes.ini", "[Costume]\r\nshipped\r\n");
        std::filesystem::create_directories(build / "locategame");
        std::filesystem::create_symlink(NB_LOCATE_GAME_PATH,
                                        build / "locategame" / "nb_locate_game");
        std::filesystem::create_directories(home);
    }

    // Runs the script that `make run` uses to choose the prefix, with the home folder above, no
    // XDG folders and WINEPREFIX as given (unset when empty); returns what it printed on stdout.
    std::string PrepareDemoGame(const std::filesystem::path& winePrefix = {})
    {
        const std::filesystem::path out = root / "out";
        const std::string command =
            "env -u WINEPREFIX -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + home.string() + "' " +
            (winePrefix.empty() ? "" : "WINEPREFIX='" + winePrefix.string() + "' ") + "bash '" +
            NB_SOURCE_DIR "/scripts/prepare-demo-game.sh' '" + build.string() + "' > '" +
            out.string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return ReadBytes(out);
    }

    test::TempFolder root;
    std::filesystem::path build = root / "build folder";
    std::filesystem::path home = root / "home";
    std::filesystem::path demo = build / "demo-prefix";
};

TEST_F(DemoGame, APrefixWithoutTheGameGetsADemoThatTheEditorFinds)
{
    const auto userPrefix = root / "user prefix";
    std::filesystem::create_directories(userPrefix);
    WriteBytes(userPrefix / "system.reg", "WINE REGISTRY Version 2\n\n[Software\\\\Other]\n");

    EXPECT_EQ(PrepareDemoGame(userPrefix), demo.string() + "\n");
    const GameLocation found = LocateGame(test::ChosenPrefix(demo));
    ASSERT_TRUE(found.Found());
    EXPECT_EQ(*found.Folder, "C:\\Games\\Nebulark");
    EXPECT_EQ(ReadBytes(found.File(GameCostumesName)), "[Costume]\r\nshipped\r\n");
    const auto game = found.File(GameExecutableName);
    EXPECT_NE(std::filesystem::status(game).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    EXPECT_EQ(FolderListing(userPrefix), "system.reg");

    // What was saved into the demo game survives the next start; a prefix with the game wins,
    // and so does one whose AppPath the editor will refuse with its reason.
    WriteBytes(found.File(GameCostumesName), "saved");
    EXPECT_EQ(PrepareDemoGame(userPrefix), demo.string() + "\n");
    EXPECT_EQ(ReadBytes(found.File(GameCostumesName)), "saved");
    std::filesystem::copy_file(demo / "system.reg", userPrefix / "system.reg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(PrepareDemoGame(userPrefix), userPrefix.string() + "\n");
    test::MakePrefix(root / "refused", "\"AppPath\"=dword:00000001");
    EXPECT_EQ(PrepareDemoGame(root / "refused"), (root / "refused").string() + "\n");
}

// Without WINEPREFIX, `make run` finds the game where the editor does: here in a Proton prefix
// of a second Steam library, past a ~/.wine without it. The demo comes only when the game is
// nowhere.
TEST_F(DemoGame, TheGameInAProtonPrefixOfASecondLibraryIsUsed)
{
    const auto steam = home / ".local/share/Steam";
    const auto library = root / "disk" / "SteamLibrary";
    const auto proton = library / "steamapps/compatdata/228980/pfx";
    test::MakePrefix(home / ".wine", "");
    test::WriteTree(steam / "steamapps/libraryfolders.vdf",
                    test::LibraryFoldersVdf({steam, library}));
    test::MakePrefixWithGame(proton, "win64");

    EXPECT_EQ(PrepareDemoGame(), proton.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(demo));

    std::filesystem::remove_all(proton);
    EXPECT_EQ(PrepareDemoGame(), demo.string() + "\n");
}

} // namespace
} // namespace nb
#endif
