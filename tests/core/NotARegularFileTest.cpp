// Every file the editor reads may be replaced by something that never answers (a FIFO): the
// read is refused at once, with a message naming the file.
#include "core/EditorError.h"
#include "core/EditorLock.h"
#include "core/Picture.h"
#include "core/ProfileFile.h"
#include "core/TextBuffer.h"
#include "platform/HostPath.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

// Windows has no FIFO that a folder could hold.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nb {
namespace {

struct Reader
{
    const char* name;
    const char* fileName;
    std::function<void(const std::filesystem::path&)> read;
};

class FifoRead : public testing::TestWithParam<Reader>
{
};

TEST_P(FifoRead, IsRefusedAtOnceNamingTheFile)
{
    test::TempFolder folder;
    const auto fifo = folder / GetParam().fileName;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ::alarm(20); // a read that blocks fails the test instead of hanging it
    const std::string error = test::ErrorOf([&] { GetParam().read(fifo); });
    ::alarm(0);
    EXPECT_EQ(error, "Cannot open file \"" + PathText(fifo) + "\". Not a regular file");
}

INSTANTIATE_TEST_SUITE_P(
    Readers, FifoRead,
    testing::Values(Reader{"ProfileFile", "EditorCostumes.ini",
                           [](const std::filesystem::path& file) { ProfileFile profile(file); }},
                    Reader{
                        "TextBuffer", "costumes.ini",
                        [](const std::filesystem::path& file) { TextBuffer().LoadFromFile(file); }},
                    Reader{"Picture", "br_captain_head.jpg",
                           [](const std::filesystem::path& file) { LoadJpeg(file); }}),
    [](const testing::TestParamInfo<Reader>& param) { return param.param.name; });

// The lock file that keeps two editors apart, replaced by a FIFO: named like the files above,
// with the same reason.
TEST(FifoLock, IsRefusedNamingTheLockFile)
{
    test::TempFolder folder;
    const auto fifo = folder.Path() / EditorLockName;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    test::RecordingView view;

    const std::string error =
        test::ErrorOf([&] { EditorLock lock(folder.Path(), std::chrono::seconds(1), view); });

    EXPECT_EQ(error, "Cannot create file \"" + PathText(fifo) +
                         "\", which keeps two editors from changing the same files at once. Not "
                         "a regular file");
}

// A dangling link in the lock file's place: refused with the same reason, and its target is
// not created.
TEST(DanglingLinkLock, IsRefusedNamingTheLockFile)
{
    test::TempFolder folder;
    const auto link = folder.Path() / EditorLockName;
    const auto target = folder / "elsewhere";
    std::filesystem::create_symlink(target, link);
    test::RecordingView view;

    const std::string error =
        test::ErrorOf([&] { EditorLock lock(folder.Path(), std::chrono::seconds(1), view); });

    EXPECT_EQ(error, "Cannot create file \"" + PathText(link) +
                         "\", which keeps two editors from changing the same files at once. Not "
                         "a regular file");
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
} // namespace nb
#endif
