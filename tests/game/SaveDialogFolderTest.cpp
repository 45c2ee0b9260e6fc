#include "savegame/SaveDialogFolder.h"

#include "GameFixture.h"
#include "platform/HostPath.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

enum class Expect { LastSaveFolder, SavesFolder, GameFolder, Home };

struct FolderCase
{
    const char* name;
    const char* registryValue;  // the value line of the game's key; "" for no key at all
    const char* savesOnDisk;    // the saves folder as the game folder holds it; "" for none
    bool lastSaveChosen;        // a save was chosen earlier in this run
    bool lastSaveFolderRemoved; // ... and its folder is gone since
    bool gameFolderRemoved;
    Expect expected;
};

class SaveDialogFolderTest : public test::GameFixture,
                             public testing::WithParamInterface<FolderCase>
{
};

TEST_P(SaveDialogFolderTest, StartsInTheFirstFolderThatExists)
{
    const FolderCase& c = GetParam();
    if (std::string(c.registryValue).empty())
        RemoveSystemReg();
    else
        SetRegistry(c.registryValue);
    if (!std::string(c.savesOnDisk).empty())
        std::filesystem::create_directory(GameFolder() / c.savesOnDisk);
    if (c.gameFolderRemoved)
        std::filesystem::remove_all(GameFolder());
    const std::filesystem::path chosenFolder = root / "Chosen before";
    std::filesystem::create_directory(chosenFolder);
    const std::filesystem::path lastSave =
        c.lastSaveChosen ? chosenFolder / "Quicksave 2.nb" : std::filesystem::path();
    if (c.lastSaveFolderRemoved)
        std::filesystem::remove(chosenFolder);
    UserPlaces places = GamePlaces();
    places.Home = root / "home";

    const std::filesystem::path expected[] = {chosenFolder, GameFolder() / c.savesOnDisk,
                                              GameFolder(), places.Home};
    const std::filesystem::path found = SaveDialogFolder(lastSave, places, view);
#ifdef _WIN32
    // Windows names the same folder in any case.
    EXPECT_TRUE(
        EqualIgnoringCase(PathText(found), PathText(expected[static_cast<int>(c.expected)])))
        << PathText(found);
#else
    EXPECT_EQ(found, expected[static_cast<int>(c.expected)]);
#endif
}

const char* const Game = "\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDialogFolderTest,
    testing::Values(
        FolderCase{"SavesFolderOfTheGame", Game, "Saves", false, false, false, Expect::SavesFolder},
        // Matched as Wine matches names, whatever its case on disk.
        FolderCase{"SavesFolderInAnotherCase", Game, "SAVES", false, false, false,
                   Expect::SavesFolder},
        FolderCase{"GameWithoutSaves", Game, "", false, false, false, Expect::GameFolder},
        FolderCase{"GameFolderGone", Game, "", false, false, true, Expect::Home},
        FolderCase{"NoGame", "", "", false, false, false, Expect::Home},
        FolderCase{"EmptyAppPath", "\"AppPath\"=\"\"", "", false, false, false, Expect::Home},
        // A registry the editor cannot use is no reason to refuse the dialog.
        FolderCase{"AppPathNotText", "\"AppPath\"=dword:00000001", "Saves", false, false, false,
                   Expect::Home},
        FolderCase{"AppPathNoPath", "\"AppPath\"=\"Games*\"", "Saves", false, false, false,
                   Expect::Home},
        FolderCase{"LastChosenSaveFirst", Game, "Saves", true, false, false,
                   Expect::LastSaveFolder},
        FolderCase{"LastChosenSaveFolderGone", Game, "Saves", true, true, false,
                   Expect::SavesFolder}),
    [](const testing::TestParamInfo<FolderCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace nb
