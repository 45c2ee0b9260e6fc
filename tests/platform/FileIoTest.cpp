#include "platform/FileIo.h"

#include "platform/TemporaryName.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    IgnoreFileSizeLimitSignal();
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

// The id of a process that has ended and been reaped, so no process has it now.
std::uint32_t GoneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

TEST(ReplaceFileContents, RemovesTheTemporariesThatKilledWritersOfThatFileLeft)
{
    TempFolder folder;
    const std::uint32_t gone = GoneProcess();
    const std::uint32_t running = static_cast<std::uint32_t>(::getppid());
    const std::string goneId = std::to_string(gone);
    WriteBytes(folder / "costumes.ini", "old");
    for (const std::string& name :
         {TemporaryName("costumes.ini", gone, 0), TemporaryName("costumes.ini", gone, 1),
          TemporaryName("COSTUMES.INI", gone, 2), ".costumes.ini.tmp-" + goneId + "-0",
          "costumes.ini.tmp-" + goneId + "-3"})
        WriteBytes(folder / name, "left by a killed writer");
    const std::vector<std::string> kept = {
        TemporaryName("costumes.ini", running, 0), // another writer at work
        TemporaryName("other.ini", gone, 0),       // another file's
        ".costumes.ini.tmp-" + goneId + "-x",      // not a name we write
        "costumes.ini.tmp-notes",
    };
    for (const std::string& name : kept)
        WriteBytes(folder / name, "keep");

    ReplaceFileContents(folder / "costumes.ini", "new");

    std::vector<std::string> expected = kept;
    expected.push_back("costumes.ini");
    std::sort(expected.begin(), expected.end());
    std::string listing;
    for (const std::string& name : expected)
        listing += (listing.empty() ? "" : " ") + name;
    EXPECT_EQ(FolderListing(folder.Path()), listing);
    EXPECT_EQ(ReadBytes(folder / "costumes.ini"), "new");
}

class LongFileName : public testing::TestWithParam<std::size_t>
{
};

// The temporary's name must not grow with the target's, or the longest names cannot be saved.
TEST_P(LongFileName, CanBeCreatedAndReplaced)
{
    TempFolder folder;
    const auto file = folder / (std::string(GetParam() - 3, 'n') + ".nb");
    ReplaceFileContents(file, "first");
    ReplaceFileContents(file, "second");
    EXPECT_EQ(ReadBytes(file), "second");
    EXPECT_EQ(FolderListing(folder.Path()), file.filename().string());
}

INSTANTIATE_TEST_SUITE_P(NearTheLimit, LongFileName, testing::Values(200u, 248u, 255u));

// A FIFO stands in for any file that never answers: opening one to read waits for a writer.
class FifoInPlaceOfAFile : public testing::Test
{
protected:
    FifoInPlaceOfAFile()
    {
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        // A read that blocks fails the test by this alarm instead of hanging it.
        ::alarm(20);
    }
    ~FifoInPlaceOfAFile() override { ::alarm(0); }

    TempFolder folder;
    std::filesystem::path fifo = folder / "system.reg";
};

TEST_F(FifoInPlaceOfAFile, IsRefusedAtOnceWhenRead)
{
    try {
        ReadFileBytes(fifo, 1000);
        FAIL() << "a FIFO was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), NotRegularFile());
        EXPECT_EQ(error.code().message(), "Not a regular file");
    }
}

TEST_F(FifoInPlaceOfAFile, IsNotReplaced)
{
    try {
        ReplaceFileContents(fifo, "text");
        FAIL() << "a FIFO was replaced";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), NotRegularFile());
    }
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(FolderListing(folder.Path()), "system.reg");
}

} // namespace
} // namespace nb
