#include "core/PartPictureCache.h"

#include "core/EditorError.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace nb {
namespace {

using test::MakeJpeg;
using test::TempFolder;
using test::WriteBytes;

// Room for the cache's thread to decode what it was asked to ahead. Whether it has is not seen
// from outside, and must not be: every answer is the same either way.
void LetTheThreadDecode()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string ErrorOf(const std::function<void()>& load)
{
    try {
        load();
    } catch (const EditorError& error) {
        return error.what();
    }
    return "no error";
}

class PartPictureCacheTest : public testing::Test
{
protected:
    PartPictureCacheTest()
    {
        std::filesystem::create_directory(folder / "heads");
        for (const char* nickname : {"a_head", "b_head", "c_head"})
            WriteBytes(HeadFile(nickname), MakeJpeg(120, 120, {10, 200, 30}));
    }
    std::filesystem::path HeadFile(const std::string& nickname) const
    {
        return folder / "heads" / (nickname + ".jpg");
    }

    TempFolder folder;
    std::string program = folder.AsProgramFolder();
    PartPictureCache cache{program, PartKind::Head};
};

TEST_F(PartPictureCacheTest, GivesThePicturesLoadPartPictureGives)
{
    std::filesystem::create_directory(folder / "bodies");
    WriteBytes(folder / "bodies" / "a_body.jpg", MakeJpeg(160, 375));
    PartPictureCache bodies(program, PartKind::Body);
    cache.KeepAhead({"b_head"}, 60);
    LetTheThreadDecode();

    for (const int size : {60, 0}) {
        for (const char* nickname : {"a_head", "b_head"}) {
            const SharedPicture picture = cache.Load(nickname, size);
            const Picture direct = LoadPartPicture(program, PartKind::Head, nickname, size);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->Width, direct.Width) << nickname << " at " << size;
            EXPECT_EQ(picture->Height, direct.Height);
            EXPECT_TRUE(picture->Pixels == direct.Pixels) << nickname << " at " << size;
        }
    }
    EXPECT_EQ(bodies.Load("a_body", 0)->Width, 160);
    EXPECT_EQ(ErrorOf([&] { cache.Load("missing_head", 60); }),
              ErrorOf([&] { LoadPartPicture(program, PartKind::Head, "missing_head", 60); }));
}

TEST_F(PartPictureCacheTest, KeepsWhatItIsAskedToAndForgetsTheRest)
{
    const SharedPicture first = cache.Load("a_head", 60);
    cache.KeepAhead({"a_head", "b_head"}, 60);
    EXPECT_EQ(cache.Load("a_head", 60), first);
    // Another size is another picture.
    EXPECT_EQ(cache.Load("a_head", 120)->Width, 120);

    cache.KeepAhead({"b_head", "c_head"}, 60);
    LetTheThreadDecode();
    const SharedPicture again = cache.Load("a_head", 60);
    EXPECT_NE(again, first);
    EXPECT_TRUE(again->Pixels == first->Pixels);
}

// What happens to a picture's file after it was decoded ahead, and what the cache then gives:
// the picture as it is now, or the error it gives now.
struct LaterChange
{
    const char* Name;
    bool DamagedFirst; // the file was damaged when the thread decoded it
    void (*Change)(const std::filesystem::path& file);
    int Width; // of the picture given; 0: the same error as LoadPartPicture's
};

class FileChangedSinceDecodedAhead : public PartPictureCacheTest,
                                     public testing::WithParamInterface<LaterChange>
{
};

TEST_P(FileChangedSinceDecodedAhead, TheCacheGivesWhatTheFileHoldsNow)
{
    const LaterChange& change = GetParam();
    const std::filesystem::path file = HeadFile("b_head");
    const std::string whole = MakeJpeg(120, 120);
    if (change.DamagedFirst)
        WriteBytes(file, whole.substr(0, whole.size() - 16));
    cache.KeepAhead({"a_head", "b_head", "c_head"}, 60);
    LetTheThreadDecode();

    change.Change(file);

    if (change.Width == 0) {
        EXPECT_EQ(ErrorOf([&] { cache.Load("b_head", 60); }),
                  ErrorOf([&] { LoadPartPicture(program, PartKind::Head, "b_head", 60); }));
        EXPECT_NE(ErrorOf([&] { cache.Load("b_head", 60); }), "no error");
    } else {
        EXPECT_EQ(cache.Load("b_head", 60)->Width, change.Width);
    }
    // The others are untouched.
    EXPECT_EQ(cache.Load("c_head", 60)->Width, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedSinceDecodedAhead,
    testing::Values(LaterChange{"Removed", false,
                                [](const auto& file) { std::filesystem::remove(file); }, 0},
                    LaterChange{"ReplacedByASmallerPicture", false,
                                [](const auto& file) { WriteBytes(file, MakeJpeg(40, 40)); }, 40},
                    LaterChange{"CutShort", false,
                                [](const auto& file) {
                                    const std::string jpeg = MakeJpeg(64, 64);
                                    WriteBytes(file, jpeg.substr(0, jpeg.size() - 16));
                                },
                                0},
                    LaterChange{"MendedAfterItFailed", true,
                                [](const auto& file) { WriteBytes(file, MakeJpeg(120, 120)); }, 60},
                    LaterChange{"StillDamaged", true, [](const auto&) {}, 0}),
    [](const testing::TestParamInfo<LaterChange>& param) { return param.param.Name; });

// The cache ends with pictures still queued for its thread: it waits for the one being decoded
// and leaves the rest.
TEST_F(PartPictureCacheTest, EndsWithPicturesStillQueued)
{
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back("many" + std::to_string(i) + "_head");
        WriteBytes(HeadFile(many.back()), MakeJpeg(480, 480));
    }
    {
        PartPictureCache queued(program, PartKind::Head);
        queued.KeepAhead(many, 60);
        EXPECT_EQ(queued.Load(many[150], 60)->Width, 60);
    }
    SUCCEED();
}

// The cache ends whatever its thread is doing: decoding a picture no longer wanted, going back
// to wait, waiting. Each round ends it a little later after its queue was dropped, so that
// some end meets the thread as it wakes; that moment hung the thread for good on Windows.
TEST_F(PartPictureCacheTest, EndsAtEveryMomentOfItsThread)
{
    std::vector<std::string> queue;
    for (int i = 0; i < 40; ++i) {
        queue.push_back("small" + std::to_string(i) + "_head");
        WriteBytes(HeadFile(queue.back()), MakeJpeg(8, 8));
    }
    for (int round = 0; round < 1000; ++round) {
        PartPictureCache ending(program, PartKind::Head);
        ending.KeepAhead(queue, 60);
        ending.Load(queue[0], 60);
        ending.KeepAhead({queue[0]}, 60);
        const auto later =
            std::chrono::steady_clock::now() + std::chrono::microseconds(round % 200);
        while (std::chrono::steady_clock::now() < later) {
        }
    }
    SUCCEED();
}

} // namespace
} // namespace nb
