// A Save, a Restore or a Put back of both files on a disk that fills up part way: at every amount
// of free space, the editor's costume file and the game's either both change or neither does, and
// no temporary file is left behind. The disk is a real, small tmpfs, which only root may mount.
#ifndef _WIN32

#include "GameFixture.h"
#include "core/EditorError.h"
#include "game/BackupPutBack.h"
#include "game/BackupRecord.h"
#include "support/TestFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::WriteBytes;

constexpr std::size_t Block = 4096;
// More than a command needs: the backups, the temporaries and the new files.
constexpr std::size_t MostFree = 32 * Block;

// The costume files grown to several blocks each, so that the free space can run out at every
// step of a save: the backups, the editor's file, the game's file.
std::string Grown(std::string text)
{
    for (int i = 0; text.size() < 5 * Block; ++i)
        text += "; note " + std::to_string(i) + " of a long costume file\r\n";
    return text;
}

class FullDisk : public test::GameFixture, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;

        // Both costume files and the game's backups live on the small disk.
        const std::filesystem::path characters = GameCostumes().parent_path();
        std::filesystem::remove_all(characters);
        std::filesystem::create_directory(disk / "characters");
        std::filesystem::create_directory_symlink(disk / "characters", characters);
        std::filesystem::remove(EditorCostumes());
        std::filesystem::create_symlink(disk / "EditorCostumes.ini", EditorCostumes());

        editorText = Grown(test::EditorCostumesText);
        // A hand edit in the game's file: it is kept as a dated backup too.
        gameText = Grown(test::GameCostumesText) + "; a hand edit\r\n";
        WriteBytes(program / "OriginalInis" / "EditorCostumes.ini",
                   Grown(test::EditorCostumesText) + "; shipped\r\n");
        WriteBytes(program / "OriginalInis" / "Costumes.ini",
                   Grown(test::GameCostumesText) + "; shipped\r\n");
        SetAppPath("C:\\Games\\Nebulark");
    }

    void TearDown() override
    {
        if (mounted)
            ::umount2(disk.c_str(), MNT_DETACH);
    }

    // The two files as before the command, no backups, and `free` bytes left on the disk.
    void Reset(std::size_t free)
    {
        std::filesystem::remove(disk / "filler");
        for (const auto& entry : std::filesystem::directory_iterator(disk / "characters"))
            std::filesystem::remove(entry.path());
        for (const auto& backup : test::DatedBackups(EditorCostumes()))
            std::filesystem::remove(backup);
        WriteBytes(disk / "EditorCostumes.ini", editorText);
        WriteBytes(disk / "characters" / "costumes.ini", gameText);
        if (PuttingBack()) {
            // A Restore's backups of both files, on the small disk as every game backup is.
            WriteBytes(OldGameBackup(), Grown("[Costume]\r\nnickname = trent\r\n"
                                              "head = ge_male1_head\r\nbody = br_tobias_body\r\n"));
            WriteBytes(OldEditorBackup(), Grown(test::EditorCostumesText) + "; before\r\n");
            RecordBackups(program / BackupRecordName,
                          {"before Restore Original costumes",
                           {{BackedUpFile::EditorCostumes, EditorCostumes(), OldEditorBackup()},
                            {BackedUpFile::GameCostumes, GameCostumes(), OldGameBackup()}}});
        }
        struct statvfs space
        {
        };
        ASSERT_EQ(::statvfs(disk.c_str(), &space), 0);
        const std::size_t available = space.f_bavail * space.f_frsize;
        ASSERT_GE(available, free);
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string zeros(available - free, '\0');
        ASSERT_EQ(::write(fd, zeros.data(), zeros.size()), static_cast<ssize_t>(zeros.size()));
        ::close(fd);
    }

    bool PuttingBack() const { return std::string_view(GetParam()) == "PutBack"; }
    std::filesystem::path OldGameBackup() const
    {
        return disk / "characters" / "costumes.ini.20260101-000000.bak";
    }
    std::filesystem::path OldEditorBackup() const
    {
        return EditorCostumes().string() + ".20260101-000000.bak";
    }

    void RunCommand()
    {
        if (PuttingBack()) {
            Backup backup;
            backup.File = OldEditorBackup();
            backup.Original = EditorCostumes();
            backup.Of = BackedUpFile::EditorCostumes;
            PutBackBackup(editor, game, play, backup);
        } else if (std::string_view(GetParam()) == "Save") {
            editor.SetHead("ge_male1_head");
            game.SaveToGameCostumes();
        } else {
            game.RestoreOriginalCostumes();
        }
    }

    // In the program folder, which holds the working files: a working file may link only to a
    // place inside it.
    std::filesystem::path disk = program / "disk";
    bool mounted = false;
    std::string editorText;
    std::string gameText;
};

TEST_P(FullDisk, ChangesBothCostumeFilesOrNeither)
{
    Reset(MostFree);
    editor.Start();
    int failed = 0;
    int changed = 0;
    for (std::size_t free = 0; free <= MostFree; free += Block) {
        Reset(free);
        view.events.clear();
        try {
            RunCommand();
        } catch (const EditorError& error) {
            ++failed;
            EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
                << error.what();
        }
        const std::string editorNow = ReadBytes(disk / "EditorCostumes.ini");
        const std::string gameNow = ReadBytes(disk / "characters" / "costumes.ini");
        const bool editorChanged = editorNow != editorText;
        const bool gameChanged = gameNow != gameText;
        EXPECT_EQ(editorChanged, gameChanged) << free << " bytes free";
        changed += editorChanged ? 1 : 0;
        // Only the filler, the files and whole backups: no temporary left behind.
        std::string listing = test::FolderListingWithoutTimes(disk / "characters");
        if (PuttingBack()) {
            const std::string old = " costumes.ini.<time>.bak";
            ASSERT_NE(listing.find(old), std::string::npos) << listing;
            listing.erase(listing.find(old), old.size());
        }
        EXPECT_TRUE(listing == "costumes.ini" || listing == "costumes.ini costumes.ini.bak" ||
                    listing == "costumes.ini costumes.ini.<time>.bak costumes.ini.bak")
            << free << " bytes free: " << listing;
        EXPECT_EQ(FolderListing(disk), "EditorCostumes.ini characters filler")
            << free << " bytes free";
        for (const auto& backup : test::DatedBackups(disk / "characters" / "costumes.ini")) {
            if (backup != OldGameBackup()) {
                EXPECT_EQ(ReadBytes(backup), gameText);
            }
        }
        // Restore keeps the player's costume file first (beside the link the editor knows).
        const std::vector<std::filesystem::path> editorBackups =
            test::DatedBackups(EditorCostumes());
        if (editorChanged && std::string_view(GetParam()) == "Restore") {
            EXPECT_EQ(editorBackups.size(), 1u) << free << " bytes free";
        }
        for (const auto& backup : editorBackups) {
            if (backup != OldEditorBackup()) {
                EXPECT_EQ(ReadBytes(backup), editorText);
            }
        }
    }
    // The sweep reached both ends: too little space, and enough.
    EXPECT_GT(failed, 0);
    EXPECT_GT(changed, 0);
}

// A command that fails for want of space changes nothing, and so leaves nothing: the backups it
// kept on the way go with it.
TEST_P(FullDisk, AFailedCommandLeavesNoBackup)
{
    Reset(MostFree);
    editor.Start();
    int failed = 0;
    for (std::size_t free = 0; free <= MostFree; free += Block) {
        Reset(free);
        const std::string gameFolder = FolderListing(disk / "characters");
        const std::vector<std::filesystem::path> editorBackups =
            test::DatedBackups(EditorCostumes());
        const auto record = [this] {
            const std::filesystem::path file = program / BackupRecordName;
            return std::filesystem::exists(file) ? ReadBytes(file) : "(none)";
        };
        const std::string recordBefore = record();
        const std::string error = test::ErrorOf([&] { RunCommand(); });
        if (error.empty())
            continue;
        ++failed;
        EXPECT_EQ(ReadBytes(disk / "characters" / "costumes.ini"), gameText) << free;
        EXPECT_EQ(FolderListing(disk / "characters"), gameFolder)
            << free << " bytes free: " << error;
        EXPECT_EQ(test::DatedBackups(EditorCostumes()), editorBackups) << free << " bytes free";
        EXPECT_EQ(record(), recordBefore) << free << " bytes free";
    }
    EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDisk, testing::Values("Save", "Restore", "PutBack"));

} // namespace
} // namespace nb

#endif
