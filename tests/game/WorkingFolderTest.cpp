#include "GameFixture.h"
#include "core/CostumeFile.h"
#include "core/EditorLock.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

namespace nb {
namespace {

using test::EditorCostumesText;
using test::FolderListing;
using test::ReadBytes;
using test::WriteBytes;

// An installed editor: its working files live apart from the program folder, which it only
// reads (pictures, shipped originals).
class WorkingFolderApart : public test::GameFixture
{
protected:
    WorkingFolderApart() { SetAppPath("C:\\Games\\Nebulark"); }

    // The program folder as the program names it, with this system's separator at the end.
    std::string ProgramFolder() const
    {
        return PathText(program) + static_cast<char>(std::filesystem::path::preferred_separator);
    }

    std::filesystem::path working = root / "data" / "nebulark-character-editor";
    Editor installed{ProgramFolder(), view, working};
    GameInstallation installedGame{installed, GamePlaces()};
};

TEST_F(WorkingFolderApart, FirstUseCopiesTheCostumeFileAndLaterUsesKeepIt)
{
    installed.Start();
    EXPECT_EQ(ReadBytes(working / "EditorCostumes.ini"), EditorCostumesText);

    installed.SetHead("ge_male1_head");
    installedGame.SaveToGameCostumes();
    EXPECT_EQ(ReadCostume(working / "EditorCostumes.ini", "Trent").Head, "ge_male1_head");
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText); // the program folder's copy

    Editor again(ProgramFolder(), view, working);
    again.Start();
    EXPECT_EQ(again.State().HeadValue, " ge_male1_head");
    // The Save kept the player's file as it was, and why.
    EXPECT_EQ(test::FolderListingWithoutTimes(working),
              "BackupCauses.txt EditorCostumes.ini EditorCostumes.ini.<time>.bak " +
                  std::string(EditorLockName));
}

TEST_F(WorkingFolderApart, RestorePutsTheShippedFileIntoTheWorkingFolder)
{
    WriteBytes(program / "OriginalInis" / "EditorCostumes.ini",
               EditorCostumesText + "[Costume]\r\nnickname = shipped\r\n");
    installed.Start();
    installedGame.RestoreOriginalCostumes();
    EXPECT_EQ(ReadBytes(working / "EditorCostumes.ini"),
              EditorCostumesText + "[Costume]\r\nnickname = shipped\r\n");
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText);
}

// Two installed editors share the user's working folder: the lock lies there, not in the
// program folder, and one editor's command waits for the other's.
TEST_F(WorkingFolderApart, TwoEditorsShareOneLockInTheWorkingFolder)
{
    installed.Start();
    Editor other(ProgramFolder(), view, working);
    other.SetLockPatience(std::chrono::milliseconds(50));
    GameInstallation otherGame(other, GamePlaces());
    other.Start();
    const EditorLock held = installed.LockFiles();
    EXPECT_TRUE(std::filesystem::exists(working / EditorLockName));
    EXPECT_FALSE(std::filesystem::exists(program / EditorLockName));
    const std::string error = test::ErrorOf([&] { otherGame.SaveToGameCostumes(); });
    EXPECT_TRUE(error.starts_with("Another Nebulark Character Editor is busy")) << error;
    EXPECT_EQ(ReadBytes(working / "EditorCostumes.ini"), EditorCostumesText);
}

TEST_F(WorkingFolderApart, AFolderThatCannotBeMadeIsNamed)
{
    WriteBytes(root / "data", "a file where the folder should be");
    const std::string error = test::ErrorOf([&] { installed.Start(); });
    EXPECT_TRUE(error.starts_with("Cannot make the folder for the editor's working files \"" +
                                  working.string() + "\". "))
        << error;
}

} // namespace
} // namespace nb
