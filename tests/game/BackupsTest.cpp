#include "game/Backups.h"

#include "GameFixture.h"
#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cstdio>

namespace nb {
namespace {

using test::DatedBackups;
using test::ErrorOf;
using test::FolderListing;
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
        for (const std::filesystem::path& backup : DatedBackups(EditorCostumes()))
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
TEST_P(GameFileBackups, TheNewestAreKept)
{
    const std::filesystem::path folder = Target().parent_path();
    const std::string name = Target().filename().string();
    // Two more than are kept, the last with a second one within its second: with the new
    // backup four too many, the four oldest go.
    const int old = static_cast<int>(DatedBackupsKept) + 2;
    char stamp[32];
    for (int i = 0; i < old; ++i) {
        std::snprintf(stamp, sizeof stamp, ".20200101-0000%02d.bak", i);
        WriteBytes(folder / (name + stamp), "old " + std::to_string(i));
    }
    std::snprintf(stamp, sizeof stamp, ".20200101-0000%02d-2.bak", old - 1);
    const std::filesystem::path secondInItsSecond = folder / (name + stamp);
    WriteBytes(secondInItsSecond, "the last old one, later that second");
    WriteBytes(folder / (name + ".notes.bak"), "mine");
    WriteBytes(Target(), ReadBytes(Target()) + HandEdit);

    GetParam().run(game);

    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), DatedBackupsKept);
    EXPECT_EQ(backups.front().filename().string(), name + ".20200101-000004.bak");
    EXPECT_EQ(ReadBytes(secondInItsSecond), "the last old one, later that second");
    EXPECT_NE(ReadBytes(backups.back()).find(HandEdit), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / (name + ".notes.bak")), "mine");
    EXPECT_TRUE(std::filesystem::exists(folder / (name + ".bak")));
}

// Ten backups whose names carry later times (a clock that was ahead, files made by hand) do not
// outrank the backup a command has just written: it stays, named after them, holding the file.
TEST_P(GameFileBackups, LaterBackupsDoNotPushTheNewOneOut)
{
    const std::filesystem::path folder = Target().parent_path();
    const std::string name = Target().filename().string();
    // As many as are kept, all of them named after the clock's time now.
    const int later = static_cast<int>(DatedBackupsKept);
    char stamp[32];
    for (int i = 0; i < later; ++i) {
        std::snprintf(stamp, sizeof stamp, ".20991231-0000%02d.bak", i);
        WriteBytes(folder / (name + stamp), "later " + std::to_string(i));
    }
    const std::string edited = ReadBytes(Target()) + HandEdit;
    WriteBytes(Target(), edited);

    GetParam().run(game);

    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), DatedBackupsKept);
    std::snprintf(stamp, sizeof stamp, ".20991231-0000%02d-2.bak", later - 1);
    EXPECT_EQ(backups.back().filename().string(), name + stamp);
    EXPECT_EQ(ReadBytes(backups.back()), edited);
    // The done message names it (Restore loads the costume after it).
    const std::string named = backups.back().filename().string();
    EXPECT_TRUE(std::any_of(view.events.begin(), view.events.end(), [&](const std::string& event) {
        return event.starts_with("message Done") && event.find(named) != std::string::npos;
    })) << named;
    // The oldest of the later ones made room.
    EXPECT_EQ(backups.front().filename().string(), name + ".20991231-000001.bak");
}

#ifndef _WIN32
// A backup is as private as the file it keeps: the one-time and the dated backup of a 0600 file
// are 0600 too, whatever the umask would give a new file.
TEST_P(GameFileBackups, BackupsKeepTheFilesPermissions)
{
    std::filesystem::remove(Target().string() + ".bak");
    WriteBytes(Target(), ReadBytes(Target()) + HandEdit);
    std::filesystem::permissions(Target(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);

    GetParam().run(game);

    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), 1u);
    for (const std::filesystem::path& backup :
         {backups.front(), std::filesystem::path(Target().string() + ".bak")})
        EXPECT_EQ(std::filesystem::status(backup).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << backup;
}

// A game file that is a link to a file outside the game is refused, naming where it leads:
// neither the editor's text nor a backup of the outside file's content is written.
TEST_P(GameFileBackups, ALinkOutOfTheGameIsRefused)
{
    const std::filesystem::path outside = root / "private.txt";
    WriteBytes(outside, "my private notes\n");
    std::filesystem::permissions(outside, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write);
    std::filesystem::remove(Target());
    std::filesystem::remove(Target().string() + ".bak");
    std::filesystem::create_symlink(outside, Target());
    const std::string editorBefore = ReadBytes(EditorCostumes());
    const std::string listing = FolderListing(Target().parent_path());
    editor.SetHead("pl_female1_head");

    EXPECT_EQ(ErrorOf([&] { GetParam().run(game); }),
              "\"" + PathText(Target()) + "\" is a link to \"" + PathText(outside) +
                  "\", outside the game's folder \"" + PathText(GameFolder()) +
                  "\". The editor writes no file through such a link, so it was left as it is; "
                  "put the file itself in the link's place to let the editor change it.");
    EXPECT_EQ(ReadBytes(outside), "my private notes\n");
    EXPECT_EQ(FolderListing(Target().parent_path()), listing);
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorBefore);
}

// A link to a file inside the game works as before: the file it leads to is written, the link
// stays, and the backups lie beside the link.
TEST_P(GameFileBackups, ALinkInsideTheGameIsFollowed)
{
    const std::filesystem::path modded = GameFolder() / "mods" / "file";
    std::filesystem::create_directories(modded.parent_path());
    const std::string edited = ReadBytes(Target()) + HandEdit;
    WriteBytes(modded, edited);
    std::filesystem::remove(Target());
    std::filesystem::create_symlink(std::filesystem::relative(modded, Target().parent_path()),
                                    Target());

    GetParam().run(game);

    EXPECT_TRUE(std::filesystem::is_symlink(Target()));
    EXPECT_NE(ReadBytes(modded), edited);
    const std::vector<std::filesystem::path> backups = DatedBackups(Target());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups.front()), edited);
}
#endif

// The editor's costume file made read-only stops the commands that change it, on every system,
// with the message a read-only game file gives; the game's file and its backups stay as they
// were (the backups kept on the way go again).
TEST_P(GameFileBackups, AReadOnlyEditorCostumeFileIsRefused)
{
    if (std::string_view(GetParam().name) == "Install")
        GTEST_SKIP() << "Install does not change the editor's costume file";
    std::filesystem::remove(Target().string() + ".bak");
    const std::string gameBefore = ReadBytes(Target()) + HandEdit;
    WriteBytes(Target(), gameBefore);
    WriteBytes(EditorCostumes(), ReadBytes(EditorCostumes()) + "; mine\r\n");
    const std::string editorBefore = ReadBytes(EditorCostumes());
    std::filesystem::permissions(EditorCostumes(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    editor.SetHead("pl_female1_head");

    EXPECT_EQ(ErrorOf([&] { GetParam().run(game); }),
              "Cannot create file \"" + PathText(EditorCostumes()) +
                  "\". The file is read-only, so it was left as it is; make it writable to let "
                  "the editor change it.");
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorBefore);
    EXPECT_EQ(ReadBytes(Target()), gameBefore);
    EXPECT_EQ(FolderListing(Target().parent_path()), Target().filename().string());
    EXPECT_TRUE(DatedBackups(EditorCostumes()).empty());
    std::filesystem::permissions(EditorCostumes(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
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
