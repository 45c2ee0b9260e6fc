#include "platform/FileIo.h"

#include "platform/TemporaryName.h"
#include "support/StandInProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#ifdef _WIN32
#include "platform/SystemError.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

#ifndef _WIN32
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

// A copy takes its original's permission bits, not the umask's nor those of a file it replaces.
TEST(ReplaceFileContentsAs, TakesThePermissionsOfTheOriginal)
{
    TempFolder folder;
    const auto original = folder / "save.nb";
    WriteBytes(original, "mine");
    WriteBytes(folder / "old copy", "older");
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        ::chmod(original.c_str(), mode);
        for (const char* name : {"new copy", "old copy"}) {
            ReplaceFileContentsAs(folder / name, "mine", original);
            struct stat info
            {
            };
            ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode) << name;
            EXPECT_EQ(ReadBytes(folder / name), "mine");
        }
    }
    EXPECT_EQ(FolderListing(folder.Path()), "new copy old copy save.nb");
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

#endif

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

// Each call of a safe replacement fails in turn: the file keeps its old content, no temporary
// is left, and the failure is the one the system gave. The step after the last one succeeds.
struct FailingStep
{
    int StepsBefore;
    WriteStep Step;
};

std::string StepName(const testing::TestParamInfo<FailingStep>& tested)
{
    constexpr std::array<const char*, 5> Names = {"Create", "Write", "Flush", "Close", "Rename"};
    return Names[static_cast<std::size_t>(tested.param.Step)];
}

class ReplaceFailingAt : public testing::TestWithParam<FailingStep>
{
};

TEST_P(ReplaceFailingAt, KeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const auto file = folder / "costumes.ini";
    WriteBytes(file, "old");
    const std::error_code diskFull = std::make_error_code(std::errc::no_space_on_device);
    WriteFault fault(GetParam().StepsBefore, diskFull);

    try {
        ReplaceFileContents(file, "new content", &fault);
        FAIL() << "the replacement did not fail";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), diskFull);
    }
    EXPECT_EQ(fault.FailedStep(), GetParam().Step);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(FolderListing(folder.Path()), "costumes.ini");

    // The same replacement without the fault goes through, in the same folder.
    ReplaceFileContents(file, "new content");
    EXPECT_EQ(ReadBytes(file), "new content");
    EXPECT_EQ(FolderListing(folder.Path()), "costumes.ini");
}

INSTANTIATE_TEST_SUITE_P(EachStep, ReplaceFailingAt,
                         testing::Values(FailingStep{0, WriteStep::Create},
                                         FailingStep{1, WriteStep::Write},
                                         FailingStep{2, WriteStep::Flush},
                                         FailingStep{3, WriteStep::Close},
                                         FailingStep{4, WriteStep::Rename}),
                         StepName);

TEST(ReplaceFileContents, MakesFiveStepsForSmallContent)
{
    TempFolder folder;
    WriteFault fault(5, std::make_error_code(std::errc::io_error));
    ReplaceFileContents(folder / "f.ini", "new", &fault);
    EXPECT_EQ(fault.FailedStep(), std::nullopt);
    EXPECT_EQ(ReadBytes(folder / "f.ini"), "new");
}

// A staged file whose commit fails is gone with its temporary; one not yet committed goes
// when dropped. Neither target changes.
TEST(StagedReplacement, AFailedCommitLeavesBothTargetsAsTheyWere)
{
    TempFolder folder;
    WriteBytes(folder / "a.ini", "old a");
    WriteBytes(folder / "b.ini", "old b");
    WriteFault fault(4, std::make_error_code(std::errc::io_error));
    {
        StagedReplacement a(folder / "a.ini", "new a", &fault);
        StagedReplacement b(folder / "b.ini", "new b");
        EXPECT_THROW(a.Commit(), std::system_error);
        EXPECT_EQ(fault.FailedStep(), WriteStep::Rename);
    }
    EXPECT_EQ(ReadBytes(folder / "a.ini"), "old a");
    EXPECT_EQ(ReadBytes(folder / "b.ini"), "old b");
    EXPECT_EQ(FolderListing(folder.Path()), "a.ini b.ini");
}

#ifndef _WIN32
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

#else

DWORD Attributes(const std::filesystem::path& file)
{
    return ::GetFileAttributesW(file.c_str());
}

// Holds the file open as a running program would: reading, sharing neither writes nor deletes.
class HeldOpen
{
public:
    explicit HeldOpen(const std::filesystem::path& file)
        : m_handle(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() { Release(); }
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Release()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

TEST(ReplaceFileContents, CreatesAPlainFileAndKeepsTheAttributesOfAReplacedOne)
{
    TempFolder folder;
    const auto file = folder / "f.ini";
    ReplaceFileContents(file, "first");
    EXPECT_EQ(ReadBytes(file), "first");
    EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);

    for (const DWORD kept : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_READONLY},
                             DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY}}) {
        ASSERT_TRUE(::SetFileAttributesW(file.c_str(), kept));
        ReplaceFileContents(file, std::string("second\0", 7));
        EXPECT_EQ(ReadBytes(file), std::string("second\0", 7));
        EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), kept);
        EXPECT_EQ(FolderListing(folder.Path()), "f.ini");
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A copy takes its original's attributes, a hidden or read-only one's among them.
TEST(ReplaceFileContentsAs, TakesTheAttributesOfTheOriginal)
{
    TempFolder folder;
    const auto original = folder / "save.nb";
    const auto copy = folder / "copy";
    WriteBytes(original, "mine");
    for (const DWORD kept : {DWORD{0}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                             DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY}}) {
        ASSERT_TRUE(
            ::SetFileAttributesW(original.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL));
        ReplaceFileContentsAs(copy, "mine", original);
        EXPECT_EQ(ReadBytes(copy), "mine");
        EXPECT_EQ(Attributes(copy) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), kept);
        ::SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove(copy);
    }
    ::SetFileAttributesW(original.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FolderListing(folder.Path()), "save.nb");
}

// The game holds its file open: the replace waits a moment, then says the file is in use and
// leaves the old file whole. The temporary file it writes meanwhile is hidden.
TEST(ReplaceFileContents, AFileHeldOpenGivesTheInUseMessageAndStaysWhole)
{
    TempFolder folder;
    const auto file = folder / "costumes.ini";
    WriteBytes(file, "old");
    HeldOpen game(file);
    ASSERT_TRUE(game.IsOpen());

    auto replace = std::async(std::launch::async, [&] {
        try {
            ReplaceFileContents(file, "new");
        } catch (const std::system_error& error) {
            return FileErrorText(error);
        }
        return std::string("replaced");
    });
    DWORD temporaryAttributes = 0;
    for (int i = 0; i < 100 && temporaryAttributes == 0; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename() != "costumes.ini")
                temporaryAttributes = Attributes(entry.path());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string outcome = replace.get();

    EXPECT_NE(temporaryAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(outcome, "The file is in use by another program; Nebulark may still be running. "
                       "Close it and try again.");
    game.Release();
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(FolderListing(folder.Path()), "costumes.ini");
}

// A program that lets go within the wait does not make the replace fail.
TEST(ReplaceFileContents, AFileReleasedSoonIsReplaced)
{
    TempFolder folder;
    const auto file = folder / "costumes.ini";
    WriteBytes(file, "old");
    auto game = std::make_unique<HeldOpen>(file);
    ASSERT_TRUE(game->IsOpen());
    auto replace = std::async(std::launch::async, [&file] { ReplaceFileContents(file, "new"); });
    // Let go once the replace waits: its new text staged beside the file.
    bool staged = false;
    for (int i = 0; i < 1000 && !staged; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            staged = staged || entry.path().filename() != "costumes.ini";
        if (!staged)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(staged);
    game.reset();
    replace.get();
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(FolderListing(folder.Path()), "costumes.ini");
}

// A symbolic link is followed, as on POSIX. Creating one needs a right that Wine and most
// accounts lack; then there is nothing to check.
TEST(ReplaceFileContents, FollowsASymbolicLink)
{
    TempFolder folder;
    WriteBytes(folder / "real.ini", "old");
    const auto link = folder / "link.ini";
    if (!::CreateSymbolicLinkW(link.c_str(), L"real.ini",
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        Attributes(link) == INVALID_FILE_ATTRIBUTES ||
        (Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "no symbolic link could be made here";
    ReplaceFileContents(link, "new");
    EXPECT_NE(Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(ReadBytes(folder / "real.ini"), "new");
}
#endif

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
#ifdef _WIN32
        EXPECT_EQ(error.code().value(), ERROR_FILE_NOT_FOUND);
#else
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
#endif
    }
}

TEST(ReadFileInPieces, HandsOverTheFileInOrderUntilToldToStop)
{
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 7);
    WriteBytes(folder / "f", bytes);
    std::vector<std::string> pieces;
    const auto keepAll = [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    };
    ReadFileInPieces(folder / "f", 1000, 300, keepAll);
    EXPECT_EQ(pieces, (std::vector<std::string>{bytes.substr(0, 300), bytes.substr(300, 300),
                                                bytes.substr(600, 300), bytes.substr(900)}));

    pieces.clear();
    ReadFileInPieces(folder / "f", 1000, 300, [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return pieces.size() < 2;
    });
    EXPECT_EQ(pieces.size(), 2u);

    pieces.clear();
    EXPECT_THROW(ReadFileInPieces(folder / "f", 999, 300, keepAll), FileTooLargeError);
    WriteBytes(folder / "empty", "");
    ReadFileInPieces(folder / "empty", 0, 300, keepAll);
    EXPECT_TRUE(pieces.empty());
    EXPECT_THROW(ReadFileInPieces(folder / "missing", 10, 300, keepAll), std::system_error);
}

#ifdef _WIN32
// A copy of the stand-in program, started with the given steps; ended when it goes.
class ChildProcess
{
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& steps)
    {
        test::WriteStandIn(program, steps);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        EXPECT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                     0, nullptr, nullptr, &startup, &m_info));
        ::CloseHandle(m_info.hThread);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Forget(); }

    std::uint32_t Id() const { return m_info.dwProcessId; }
    void WaitForItsEnd() const { ::WaitForSingleObject(m_info.hProcess, 10000); }
    // Ends it if it still runs and lets go of it: once no program holds it, no process has
    // its id.
    void Forget()
    {
        if (m_info.hProcess == nullptr)
            return;
        ::TerminateProcess(m_info.hProcess, 1);
        ::WaitForSingleObject(m_info.hProcess, 10000);
        ::CloseHandle(m_info.hProcess);
        m_info.hProcess = nullptr;
    }

private:
    PROCESS_INFORMATION m_info{};
};
#else
// The id of a process that has ended and been reaped, so no process has it now.
std::uint32_t GoneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}
#endif

// Any file of the folder: a writer killed while it wrote a dated backup leaves a whole copy of a
// save behind, which no later save of that backup's name would ever remove.
TEST(ReplaceFileContents, RemovesTheTemporariesThatKilledWritersLeftInItsFolder)
{
    TempFolder folder;
#ifdef _WIN32
    // Gone: an ended writer no program holds any more. Ended: one whose process another program
    // still holds (its id stays taken). Running: another writer at work.
    TempFolder programs;
    ChildProcess goneWriter(programs / "gone.exe", {});
    goneWriter.WaitForItsEnd();
    const std::uint32_t gone = goneWriter.Id();
    goneWriter.Forget();
    const ChildProcess endedWriter(programs / "ended.exe", {});
    endedWriter.WaitForItsEnd();
    const std::uint32_t ended = endedWriter.Id();
    const ChildProcess runningWriter(programs / "running.exe", {"sleep 60000"});
    const std::uint32_t running = runningWriter.Id();
#else
    const std::uint32_t gone = GoneProcess();
    const std::uint32_t ended = GoneProcess();
    const std::uint32_t running = static_cast<std::uint32_t>(::getppid());
#endif
    const std::string goneId = std::to_string(gone);
    WriteBytes(folder / "costumes.ini", "old");
    for (const std::string& name :
         {TemporaryName("costumes.ini", gone, 0), TemporaryName("costumes.ini", gone, 1),
          TemporaryName("COSTUMES.INI", gone, 2), TemporaryName("costumes.ini", ended, 0),
          TemporaryName("other.ini", gone, 0),
          TemporaryName("Quicksave 1.nb.20261215-093000.bak", ended, 0),
          ".costumes.ini.tmp-" + goneId + "-0", "costumes.ini.tmp-" + goneId + "-3"})
        WriteBytes(folder / name, "left by a killed writer");
    const std::vector<std::string> kept = {
        TemporaryName("costumes.ini", running, 0), // another writer at work
        TemporaryName("other.ini", running, 1),    // another file's writer at work
        ".costumes.ini.tmp-" + goneId + "-x",      // not a name we write
        ".nb-notahash-" + goneId + "-0.tmp",       "costumes.ini.tmp-notes",
        "other.ini.tmp-" + goneId + "-0", // the long form is swept by its own file's writer only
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

#ifndef _WIN32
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

#endif

} // namespace
} // namespace nb
