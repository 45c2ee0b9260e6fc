#include "core/Picture.h"

#include "core/EditorError.h"
#include "core/PartPicture.h"
#include "platform/HostPath.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::MakeJpeg;
using test::TempFolder;
using test::WriteBytes;

std::string ErrorOf(const std::filesystem::path& file, int fit = 0)
{
    try {
        LoadJpeg(file, fit, fit);
    } catch (const EditorError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Picture, DecodesToOpaqueScreenWordsAtNaturalSize)
{
    TempFolder folder;
    WriteBytes(folder / "body.jpg", MakeJpeg(160, 375, {10, 200, 90}));
    const Picture picture = LoadJpeg(folder / "body.jpg");
    ASSERT_EQ(picture.Width, 160);
    ASSERT_EQ(picture.Height, 375);
    ASSERT_EQ(picture.Pixels.size(), 160u * 375u);
    for (const std::uint32_t pixel : {picture.Pixels.front(), picture.Pixels.back()}) {
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_NEAR(Red(pixel), 10, 3);
        EXPECT_NEAR(Green(pixel), 200, 3);
        EXPECT_NEAR(Blue(pixel), 90, 3);
    }
}

TEST(Picture, LargePictureIsDecodedAtTheSmallestScaleThatCoversTheFit)
{
    const std::string jpeg = MakeJpeg(2000, 1000);
    const Picture scaled = DecodeJpeg(jpeg, "big.jpg", 240, 240);
    EXPECT_EQ(scaled.Width, 500); // 1/4; 1/8 would be 125 high
    EXPECT_EQ(scaled.Height, 250);
    const Picture small = DecodeJpeg(MakeJpeg(120, 120), "head.jpg", 240, 240);
    EXPECT_EQ(small.Width, 120); // never enlarged
}

// The decoder's scales run 1/8, 1/4, 3/8, 1/2, 5/8, 3/4, 7/8, 1: the smallest that is not below
// the fit on either side, never an enlargement.
struct DecodeSizeCase
{
    const char* name;
    int width, height, fitWidth, fitHeight;
    PictureSize expected;
};

class DecodeSize : public testing::TestWithParam<DecodeSizeCase>
{
};

TEST_P(DecodeSize, IsTheSmallestScaleNotBelowTheFit)
{
    const DecodeSizeCase& c = GetParam();
    EXPECT_EQ(DecodedSize(c.width, c.height, c.fitWidth, c.fitHeight), c.expected);
    // What the decoder really gives.
    const Picture picture =
        DecodeJpeg(test::MakeJpeg(c.width, c.height), "head.jpg", c.fitWidth, c.fitHeight);
    EXPECT_EQ((PictureSize{picture.Width, picture.Height}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, DecodeSize,
    testing::Values(DecodeSizeCase{"NoFitIsNaturalSize", 120, 120, 0, 0, {120, 120}},
                    DecodeSizeCase{"HalfAtRatio1", 120, 120, 60, 60, {60, 60}},
                    DecodeSizeCase{"WholeAtRatio2", 120, 120, 120, 120, {120, 120}},
                    DecodeSizeCase{"FiveEighthsAtRatio1_25", 120, 120, 75, 75, {75, 75}},
                    DecodeSizeCase{"ThreeQuartersAtRatio1_5", 120, 120, 90, 90, {90, 90}},
                    DecodeSizeCase{"OnePixelMoreTakesTheNextScale", 120, 120, 61, 61, {75, 75}},
                    DecodeSizeCase{"NeverEnlargedAtRatio3", 120, 120, 180, 180, {120, 120}},
                    DecodeSizeCase{"SmallFileStaysWhole", 40, 40, 60, 60, {40, 40}},
                    DecodeSizeCase{"EighthOfALargeFile", 480, 480, 60, 60, {60, 60}},
                    DecodeSizeCase{"QuarterCoversTheSmallerSide", 2000, 1000, 240, 240, {500, 250}},
                    DecodeSizeCase{"WideFileCoversTheHeight", 120, 80, 60, 60, {90, 60}},
                    DecodeSizeCase{"TallFileCoversTheWidth", 64, 128, 60, 60, {64, 128}},
                    DecodeSizeCase{"NonSquareFit", 160, 160, 20, 80, {80, 80}},
                    DecodeSizeCase{"OddSidesRoundUp", 121, 121, 60, 60, {61, 61}}),
    [](const testing::TestParamInfo<DecodeSizeCase>& c) { return c.param.name; });

TEST(Picture, MissingFileIsCannotOpenWithThePath)
{
    TempFolder folder;
    const auto missing = folder / "heads" / ".jpg";
    EXPECT_EQ(ErrorOf(missing),
              "Cannot open file \"" + PathText(missing) + "\". " + test::OpenFailureText(missing));
}

TEST(Picture, DamagedFilesAreRefusedWithTheirName)
{
    TempFolder folder;
    const std::string good = MakeJpeg(64, 64);
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.jpg", ""},
        {"text.jpg", "head = br_captain_head\r\n"},
        {"png.jpg", "\x89PNG\r\n\x1a\n0000000000000000"},
        {"truncated.jpg", good.substr(0, good.size() / 2)},
        {"headeronly.jpg", good.substr(0, 200)},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / c.name, c.bytes);
        const std::string error = ErrorOf(folder / c.name);
        EXPECT_EQ(
            error.rfind("\"" + (folder / c.name).string() + "\" is not a usable JPEG picture: ", 0),
            0u)
            << c.name << ": " << error;
    }
}

TEST(Picture, GarbageAfterAValidStartIsRefused)
{
    std::string corrupt = MakeJpeg(64, 64);
    for (std::size_t i = corrupt.size() / 2; i + 2 < corrupt.size(); ++i)
        corrupt[i] = static_cast<char>(0xFF);
    EXPECT_THROW(DecodeJpeg(corrupt, "corrupt.jpg"), EditorError);
}

// The start-of-frame marker holds the dimensions; a hostile file claims a huge picture.
std::string WithClaimedSize(std::string jpeg, int width, int height)
{
    const std::size_t sof = jpeg.find("\xFF\xC0");
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

TEST(Picture, AbsurdDimensionsAreRefusedBeforeDecoding)
{
    const std::string small = MakeJpeg(16, 16);
    for (const auto& [width, height] :
         {std::pair{65000, 65000}, std::pair{5000, 5000}, std::pair{20000, 10}}) {
        try {
            DecodeJpeg(WithClaimedSize(small, width, height), "huge.jpg");
            FAIL() << width << " x " << height << " was decoded";
        } catch (const EditorError& error) {
            EXPECT_NE(std::string(error.what()).find("beyond the limit"), std::string::npos)
                << error.what();
        }
    }
}

TEST(Picture, OversizedFileIsRefusedWithoutReadingIt)
{
    TempFolder folder;
    WriteBytes(folder / "huge.jpg", MakeJpeg(16, 16));
    std::filesystem::resize_file(folder / "huge.jpg", MaxJpegFileBytes + 1); // sparse, no cost
    const std::string error = ErrorOf(folder / "huge.jpg");
    EXPECT_NE(error.find("the file holds 33554433 bytes, more than the limit of 33554432 bytes "
                         "(32 MiB)"),
              std::string::npos)
        << error;
}

TEST(PartPicture, PathFollowsTheEditorsSpelling)
{
    EXPECT_EQ(PicturePath("C:\\Editor\\", PartFolder(PartKind::Head), "br_captain_head"),
              "C:\\Editor\\heads\\br_captain_head.jpg");
    EXPECT_EQ(PicturePath("/opt/nb/", PartFolder(PartKind::Body), ""), "/opt/nb/bodies\\.jpg");
}

TEST(PartPicture, LoadsFromTheProgramFoldersSubfolder)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "heads");
    std::filesystem::create_directory(folder / "bodies");
    WriteBytes(folder / "heads" / "ge_male1_head.jpg", MakeJpeg(120, 120));
    WriteBytes(folder / "bodies" / "ge_male1_body.jpg", MakeJpeg(160, 375));
    const std::string program = folder.AsProgramFolder();
    EXPECT_EQ(LoadPartPicture(program, PartKind::Head, "ge_male1_head", 0).Width, 120);
    // A head is decoded at the size asked for; a body always whole.
    EXPECT_EQ(LoadPartPicture(program, PartKind::Head, "ge_male1_head", 60).Width, 60);
    EXPECT_EQ(LoadPartPicture(program, PartKind::Body, "ge_male1_body", 60).Width, 160);
    EXPECT_THROW(LoadPartPicture(program, PartKind::Body, "ge_male1_head", 0), EditorError);
}

} // namespace
} // namespace nb
