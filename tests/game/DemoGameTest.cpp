#include "game/GameFolder.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The demo game is what `make run` prepares for the editor under Wine: nothing of Windows.
#ifndef _WIN32
#include <sys/wait.h>

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Runs the script that `make run` uses to choose the prefix; returns what it printed on stdout.
std::string PrepareDemoGame(const std::filesystem::path& userPrefix,
                            const std::filesystem::path& build, const std::filesystem::path& out)
{
    const std::string command = "WINEPREFIX='" + userPrefix.string() + "' bash '" +
                                NB_SOURCE_DIR "/scripts/prepare-demo-game.sh' '" + build.string() +
                                "' > '" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return ReadBytes(out);
}

TEST(DemoGame, APrefixWithoutTheGameGetsADemoThatTheEditorFinds)
{
    TempFolder root;
    const auto build = root / "build folder";
    const auto userPrefix = root / "user prefix";
    std::filesystem::create_directories(build / "editor" / "OriginalInis");
    std::filesystem::create_directories(userPrefix);
    WriteBytes(build / "editor" / "OriginalInis" / "Costumes.ini", "[Costume]\r\nshipped\r\n");
    WriteBytes(userPrefix / "system.reg", "WINE REGISTRY Version 2\n\n[Software\\\\Other]\n");

    const auto demo = build / "demo-prefix";
    EXPECT_EQ(PrepareDemoGame(userPrefix, build, root / "out"), demo.string() + "\n");
    const std::optional<std::string> folder = ReadGameFolder(demo);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, "C:\\Games\\Nebulark");
    EXPECT_EQ(ReadBytes(GameFile(demo, *folder, GameCostumesName)), "[Costume]\r\nshipped\r\n");
    const auto game = GameFile(demo, *folder, GameExecutableName);
    EXPECT_NE(std::filesystem::status(game).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    EXPECT_EQ(FolderListing(userPrefix), "system.reg");

    // What was saved into the demo game survives the next start; a prefix with the game wins.
    WriteBytes(GameFile(demo, *folder, GameCostumesName), "saved");
    EXPECT_EQ(PrepareDemoGame(userPrefix, build, root / "out"), demo.string() + "\n");
    EXPECT_EQ(ReadBytes(GameFile(demo, *folder, GameCostumesName)), "saved");
    std::filesystem::copy_file(demo / "system.reg", userPrefix / "system.reg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(PrepareDemoGame(userPrefix, build, root / "out"), userPrefix.string() + "\n");
}

} // namespace
} // namespace nb
#endif
