#include "platform/FileIo.h"

#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(ReplaceFileContents, CreatesAndReplacesKeepingPermissions)
{
    TempFolder folder;
    const auto file = folder / "f.ini";
    ReplaceFileContents(file, "first");
    EXPECT_EQ(ReadBytes(file), "first");

    ::chmod(file.c_str(), 0640);
    ReplaceFileContents(file, std::string("second\0", 7));
    EXPECT_EQ(ReadBytes(file), std::string("second\0", 7));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderListing(folder.Path()), "f.ini");
}

TEST(ReplaceFileContents, FollowsASymbolicLink)
{
    TempFolder folder;
    WriteBytes(folder / "real.ini", "old");
    std::filesystem::create_symlink("real.ini", folder / "link.ini");
    ReplaceFileContents(folder / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(ReadBytes(folder / "real.ini"), "new");
}

// Failures that stop root too: the folder cannot exist, or a folder stands in the file's place.
TEST(ReplaceFileContents, RefusedWritesLeaveTheFolderAsItWas)
{
    TempFolder folder;
    WriteBytes(folder / "plain", "x");
    std::filesystem::create_directory(folder / "dir");
    for (const auto& target : {folder / "plain" / "f.ini", folder / "dir", folder / "no" / "f"}) {
        EXPECT_THROW(ReplaceFileContents(target, "bytes"), std::system_error) << target;
        EXPECT_EQ(FolderListing(folder.Path()), "dir plain");
        EXPECT_EQ(FolderListing(folder / "dir"), "");
    }
}

// Run in a child process: lowers the file size limit, which holds for root as well, so the
// write fails half way. Exits 0 when the replacement failed as it should.
[[noreturn]] void ReplaceUnderFileSizeLimit(const std::filesystem::path& file)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        ReplaceFileContents(file, std::string(5000, 'n'));
    } catch (const std::system_error& error) {
        std::_Exit(error.code() == std::errc::file_too_large ? 0 : 2);
    }
    std::_Exit(1);
}

TEST(ReplaceFileContentsDeathTest, WriteFailingHalfWayKeepsTheOldFile)
{
    TempFolder folder;
    const auto file = folder / "costumes.ini";
    const std::string old(3000, 'o');
    WriteBytes(file, old);
    EXPECT_EXIT(ReplaceUnderFileSizeLimit(file), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(FolderListing(folder.Path()), "costumes.ini");
}

TEST(ReadFileBytes, ReadsAllBytesAndRefusesOversizedFiles)
{
    TempFolder folder;
    const std::string bytes("a\0\r\nb", 5);
    WriteBytes(folder / "f", bytes);
    EXPECT_EQ(ReadFileBytes(folder / "f", 5), bytes);
    EXPECT_THROW(ReadFileBytes(folder / "f", 4), FileTooLargeError);
    try {
        ReadFileBytes(folder / "missing", 10);
        FAIL();
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

} // namespace
} // namespace nb
