#include "core/ProfileFile.h"

#include "core/EditorError.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FixtureTestName;
using test::FixtureText;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct ReadCase
{
    const char* file; // below tests/fixtures/profile
    const char* section;
    const char* key;
    const char* expected; // the default is "<default>"
};

class ProfileRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ProfileRead, FindsTheValueAsThePlatformDoes)
{
    const ReadCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder / "f.ini", FixtureText(std::string("profile/") + c.file));
    const ProfileFile file(folder / "f.ini");
    EXPECT_EQ(file.ReadString(c.section, c.key, "<default>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(ReadCase{"plain.ini", "CostumeTrent", "head ", "br_captain_head"},
                    ReadCase{"no-blank-after-equals.ini", "CostumeTrent", "body ", "pl_trent_body"},
                    ReadCase{"blanks-and-tabs-around-everything.ini", "CostumeTrent", "head",
                             "x y"},
                    ReadCase{"section-and-key-ignore-case.ini", "costumetrent", "head ", "a"},
                    ReadCase{"first-matching-section-wins.ini", "Costume", "head", "first"},
                    ReadCase{"first-matching-key-wins.ini", "S", "head", "first"},
                    ReadCase{"key-of-another-section-is-not-seen.ini", "B", "head", "<default>"},
                    ReadCase{"missing-section.ini", "B", "head", "<default>"},
                    ReadCase{"missing-key.ini", "A", "head", "<default>"},
                    ReadCase{"empty-value.ini", "A", "head", ""},
                    ReadCase{"comment-is-no-entry.ini", "A", "head", "real"},
                    ReadCase{"byte-order-mark-does-not-hide-first-section.ini", "A", "head", "a"},
                    ReadCase{"last-line-without-line-break.ini", "A", "head", "a"},
                    ReadCase{"value-keeps-inner-equals-sign.ini", "A", "head", "a=b"},
                    ReadCase{"empty-file.ini", "A", "head", "<default>"}),
    [](const testing::TestParamInfo<ReadCase>& param) {
        return FixtureTestName(param.param.file);
    });

struct WriteCase
{
    const char* before; // below tests/fixtures/profile
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder / "f.ini", FixtureText(std::string("profile/") + c.before));
    ProfileFile file(folder / "f.ini");
    file.WriteString(c.section, c.key, c.value);
    file.Flush();
    EXPECT_EQ(ReadBytes(folder / "f.ini"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"replaces-in-place.ini", "CostumeTrent", "head ", " ge_male1_head",
                  "[CostumeTrent]\r\nnickname = trent\r\nhead = ge_male1_head\r\nbody = b\r\n"},
        WriteCase{"replaces-oddly-spaced-key-keeping-its-line-break.ini", "s", "head ", " new",
                  "[S]\nhead = new\nx=1\n"},
        WriteCase{"replaces-only-the-first-of-duplicates.ini", "C", "head", "9",
                  "[C]\nhead=9\n[C]\nhead=2\n"},
        WriteCase{"adds-missing-key-after-the-sections-last-entry.ini", "A", "body ", " b",
                  "[A]\r\nhead=h\r\nbody = b\r\n\r\n; next\r\n[B]\r\n"},
        WriteCase{"adds-missing-key-to-an-empty-section.ini", "A", "k", "v",
                  "[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
        WriteCase{"adds-missing-section-at-the-end.ini", "CostumeJuni", "head ", " h",
                  "[A]\r\nx=1\r\n[CostumeJuni]\r\nhead = h\r\n"},
        WriteCase{"new-line-after-a-last-line-without-break.ini", "A", "y", "2",
                  "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"new-section-after-a-last-line-without-break.ini", "A", "y", "2",
                  "; only a comment\r\n[A]\r\ny=2\r\n"},
        // The CR must not end up inside the value of x.
        WriteCase{"new-line-after-a-last-line-ending-in-a-cr.ini", "A", "y", "2",
                  "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"keeps-comments-junk-and-nul-bytes.ini", "A", "head", "y",
                  "; c = 1\r\njunk line\r\n[A]\r\nodd\x01\r\nhead=y\r\n"},
        WriteCase{"keeps-the-byte-order-mark.ini", "A", "head", "y",
                  "\xEF\xBB\xBF[A]\r\nhead=y\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& param) {
        return FixtureTestName(param.param.before);
    });

TEST(ProfileFile, NulBytesStayInTheFile)
{
    TempFolder folder;
    const std::string before("[A]\r\nnote=a\0b\r\nhead=x\r\n", 23);
    WriteBytes(folder / "f.ini", before);
    ProfileFile file(folder / "f.ini");
    file.WriteString("A", "head", "y");
    file.Flush();
    EXPECT_EQ(ReadBytes(folder / "f.ini"), std::string("[A]\r\nnote=a\0b\r\nhead=y\r\n", 23));
}

TEST(ProfileFile, WriteCreatesAMissingFileButReadsAndEmptyFlushesDoNot)
{
    TempFolder folder;
    const auto path = folder / "new.ini";
    {
        ProfileFile file(path);
        EXPECT_EQ(file.ReadString("A", "k", "d"), "d");
        file.Flush();
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    ProfileFile file(path);
    file.WriteString("CostumeTrent", "head ", " x");
    file.WriteString("CostumeTrent", "body ", " y");
    file.Flush();
    EXPECT_EQ(ReadBytes(path), "[CostumeTrent]\r\nhead = x\r\nbody = y\r\n");
}

TEST(ProfileFile, ReadsItsOwnPendingWrites)
{
    TempFolder folder;
    ProfileFile file(folder / "f.ini");
    file.WriteString("A", "head ", " x");
    EXPECT_EQ(file.ReadString("a", "HEAD", ""), "x");
}

TEST(ProfileFile, RefusedWriteThrowsAndLeavesNothingBehind)
{
    TempFolder folder;
    WriteBytes(folder / "plain-file", "not a folder");
    const auto path = folder / "plain-file" / "f.ini"; // runs through a regular file
    ProfileFile file(path);
    file.WriteString("A", "k", "v");
    try {
        file.Flush();
        FAIL() << "the write went through";
    } catch (const EditorError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unable to write to " + path.string(), 0), 0u)
            << error.what();
    }
    EXPECT_EQ(test::FolderListing(folder.Path()), "plain-file");
}

TEST(ProfileFile, FolderInPlaceOfTheFileCannotBeOpened)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "f.ini");
    try {
        ProfileFile file(folder / "f.ini");
        FAIL() << "a folder was read as a profile file";
    } catch (const EditorError& error) {
        EXPECT_NE(
            std::string(error.what()).find("Cannot open file \"" + (folder / "f.ini").string()),
            std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace nb
