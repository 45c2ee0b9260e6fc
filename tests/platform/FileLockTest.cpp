#include "platform/FileLock.h"

#include "platform/FileIo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

// Two locks on one file exclude each other even within one process, as they do between two
// editors; the second waits its patience out, calling back meanwhile, and gets nothing.
TEST(FileLock, ASecondHolderWaitsThenGivesUpUntilTheFirstLetsGo)
{
    TempFolder folder;
    const auto file = folder / "x.lock";
    std::optional<FileLock> first = FileLock::TryAcquire(file, 0ms, {});
    ASSERT_TRUE(first);

    int calls = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(FileLock::TryAcquire(file, 150ms, [&] { ++calls; }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
    EXPECT_GT(calls, 0);

    // A moved lock is still held; dropping it lets the next one in at once.
    FileLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(FileLock::TryAcquire(file, 0ms, {}));
    {
        FileLock gone = std::move(moved);
    }
    calls = 0;
    EXPECT_TRUE(FileLock::TryAcquire(file, 1s, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST(FileLock, WhatIsNoRegularFileIsRefused)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder.lock");
    EXPECT_THROW(FileLock::TryAcquire(folder / "folder.lock", 0ms, {}), std::system_error);
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((folder / "fifo.lock").c_str(), 0600), 0);
    try {
        FileLock::TryAcquire(folder / "fifo.lock", 0ms, {});
        ADD_FAILURE() << "a FIFO was locked";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), NotRegularFile());
    }
#endif
    EXPECT_THROW(FileLock::TryAcquire(folder / "missing" / "x.lock", 0ms, {}), std::system_error);
}

#ifndef _WIN32
// A link in the lock file's place never makes the lock create its target; a link to a lock
// file that exists locks that file, for every editor alike.
TEST(FileLock, ALinkIsFollowedOnlyToAFileThatExists)
{
    TempFolder folder;
    const auto target = folder / "elsewhere.lock";
    std::filesystem::create_symlink(target, folder / "dangling.lock");
    try {
        FileLock::TryAcquire(folder / "dangling.lock", 0ms, {});
        ADD_FAILURE() << "a dangling link was locked";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), NotRegularFile());
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));

    std::filesystem::create_symlink("x.lock", folder / "link.lock");
    std::optional<FileLock> held = FileLock::TryAcquire(folder / "x.lock", 0ms, {});
    ASSERT_TRUE(held);
    EXPECT_FALSE(FileLock::TryAcquire(folder / "link.lock", 0ms, {}));
    held.reset();
    EXPECT_TRUE(FileLock::TryAcquire(folder / "link.lock", 0ms, {}));
}
#endif

} // namespace
} // namespace nb
