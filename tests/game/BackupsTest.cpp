#include "game/Backups.h"

#include "GameFixture.h"
#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

#include <cstdio>

namespace nb {
namespace {

using test::DatedBackups;
using test::ErrorOf;
using test::FolderListingWithoutTimes;
using test::GameCostumesText;
using test::ReadBytes;
using test::WriteBytes;

const std::string HandEdit = "; my own costume for the captain\r\n";

// A game command and the game file it replaces.
struct GameFileCommand
{
    const char* name;
    const char* file; // relative to the game folder
    std::function<void(GameInstallation&)> run;
};

class GameFileBackups : public test::GameFixture,
                        public testing::WithParamInterface<GameFileCommand>
{
protected:
    GameFileBackups()
    {
        SetAppPath("C:\\Games\\Nebulark");
        editor.Start();
        editor.SetHead("ge_male1_head");
        // The file as the editor put it there; no backup of that start is of interest here.
        GetParam().run(game);
        for (const std::filesystem::path& backup : DatedBackups(Target()))
            std::filesystem::remove(backup);
    }
    // Spelled with this system's separators, as the editor names it in messages.
    std::filesystem::path Target() const
    {
        return (GameFolder() / GetParam().file).make_preferred();
    }
};

// A file the editor did not write (a hand edit, a mod, a game patch) survives every later
// command as a dated backup; what the editor wrote itself is not kept again.
TEST_P(GameFileBackups, WhatTheEditorDidNotWriteIsKeptDated)
{
    const std::string edited = ReadBytes(Target()) + HandEdit;
    WriteBytes(Target(), edited);

    GetParam().run(game);

    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups.front()), edited);

    GetParam().run(game);
    EXPECT_EQ(DatedBackups(Target()).size(), 1u);
}

// Only the ten newest dated backups of a file stay; the one-time .bak and other files stay.
TEST_P(GameFileBackups, TheTenNewestAreKept)
{
    const std::filesystem::path folder = Target().parent_path();
    const std::string name = Target().filename().string();
    for (int i = 0; i < 12; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, ".20200101-0000%02d.bak", i);
        WriteBytes(folder / (name + stamp), "old " + std::to_string(i));
    }
    WriteBytes(folder / (name + ".20200101-000011-2.bak"), "old 11, later that second");
    WriteBytes(folder / (name + ".notes.bak"), "mine");
    WriteBytes(Target(), ReadBytes(Target()) + HandEdit);

    GetParam().run(game);

    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), 10u);
    EXPECT_EQ(backups.front().filename().string(), name + ".20200101-000004.bak");
    EXPECT_EQ(ReadBytes(folder / (name + ".20200101-000011-2.bak")), "old 11, later that second");
    EXPECT_NE(ReadBytes(backups.back()).find(HandEdit), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / (name + ".notes.bak")), "mine");
    EXPECT_TRUE(std::filesystem::exists(folder / (name + ".bak")));
}

// A game file the user made read-only is refused, on every system, and nothing changes. (On
// Windows the permissions below set the read-only attribute.)
TEST_P(GameFileBackups, AReadOnlyGameFileIsRefused)
{
    const std::string before = ReadBytes(Target());
    const std::string editorBefore = ReadBytes(EditorCostumes());
    std::filesystem::permissions(Target(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    editor.SetHead("pl_female1_head");

    EXPECT_EQ(ErrorOf([&] { GetParam().run(game); }),
              "Cannot create file \"" + PathText(Target()) +
                  "\". The file is read-only, so it was left as it is; make it writable to let "
                  "the editor change it.");
    EXPECT_EQ(ReadBytes(Target()), before);
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorBefore);
    EXPECT_TRUE(DatedBackups(Target()).empty());
    // Windows removes no read-only file, so the temporary folder could not go.
    std::filesystem::permissions(Target(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// A folder where the one-time backup belongs stops the command: it must not run on unbacked.
TEST_P(GameFileBackups, AFolderInTheBackupsPlaceStopsTheCommand)
{
    const std::string before = ReadBytes(Target()) + HandEdit;
    WriteBytes(Target(), before);
    const std::string editorBefore = ReadBytes(EditorCostumes());
    std::filesystem::remove(Target().string() + ".bak");
    std::filesystem::create_directory(Target().string() + ".bak");
    editor.SetHead("pl_female1_head");

    EXPECT_EQ(ErrorOf([&] { GetParam().run(game); }),
              "Cannot keep the backup \"" + PathText(Target()) + ".bak\" of \"" +
                  PathText(Target()) +
                  "\": a folder of that name is in the way. Nothing was changed; move it away "
                  "and try again.");
    EXPECT_EQ(ReadBytes(Target()), before);
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GameFileBackups,
    testing::Values(GameFileCommand{"Save", "DATA/CHARACTERS/costumes.ini",
                                    [](GameInstallation& game) { game.SaveToGameCostumes(); }},
                    GameFileCommand{"Restore", "DATA/CHARACTERS/costumes.ini",
                                    [](GameInstallation& game) { game.RestoreOriginalCostumes(); }},
                    GameFileCommand{
                        "Install", "exe/mpnewcharacter.nb",
                        [](GameInstallation& game) { game.InstallMultiplayerTemplate(); }}),
    [](const testing::TestParamInfo<GameFileCommand>& param) { return param.param.name; });

// Two backups within one second both stay, each with what the file held then.
TEST(KeepDatedBackup, ASecondBackupInTheSameSecondGetsItsOwnName)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder / "costumes.ini";
    WriteBytes(file, "first");
    const std::filesystem::path first = KeepDatedBackup(file, ReadBytes(file));
    WriteBytes(file, "second");
    const std::filesystem::path second = KeepDatedBackup(file, ReadBytes(file));

    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first");
    EXPECT_EQ(ReadBytes(second), "second");
    EXPECT_EQ(DatedBackups(file).size(), 2u);
    EXPECT_EQ(ReadBytes(file), "second");
}

} // namespace
} // namespace nb
