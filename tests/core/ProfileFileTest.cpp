#include "core/ProfileFile.h"

#include "core/EditorError.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct ReadCase
{
    const char* name;
    const char* file;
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
    WriteBytes(folder / "f.ini", c.file);
    const ProfileFile file(folder / "f.ini");
    EXPECT_EQ(file.ReadString(c.section, c.key, "<default>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"Plain", "[CostumeTrent]\r\nhead = br_captain_head\r\n", "CostumeTrent", "head ",
                 "br_captain_head"},
        ReadCase{"NoBlankAfterEquals", "[CostumeTrent]\r\nbody =pl_trent_body\r\n", "CostumeTrent",
                 "body ", "pl_trent_body"},
        ReadCase{"BlanksAndTabsAroundEverything", "  [ CostumeTrent ]  \n\t head\t=\t x y \t\n",
                 "CostumeTrent", "head", "x y"},
        ReadCase{"SectionAndKeyIgnoreCase", "[COSTUMETRENT]\nHEAD=a\n", "costumetrent", "head ",
                 "a"},
        ReadCase{"FirstMatchingSectionWins", "[Costume]\nhead=first\n[costume]\nhead=second\n",
                 "Costume", "head", "first"},
        ReadCase{"FirstMatchingKeyWins", "[S]\nhead=first\nHead=second\n", "S", "head", "first"},
        ReadCase{"KeyOfAnotherSectionIsNotSeen", "[A]\nhead=a\n[B]\nbody=b\n", "B", "head",
                 "<default>"},
        ReadCase{"MissingSection", "[A]\nhead=a\n", "B", "head", "<default>"},
        ReadCase{"MissingKey", "[A]\nbody=b\n", "A", "head", "<default>"},
        ReadCase{"EmptyValue", "[A]\nhead=\n", "A", "head", ""},
        ReadCase{"CommentIsNoEntry", "[A]\n;head=commented\nhead=real\n", "A", "head", "real"},
        ReadCase{"ByteOrderMarkDoesNotHideFirstSection", "\xEF\xBB\xBF[A]\r\nhead=a\r\n", "A",
                 "head", "a"},
        ReadCase{"LastLineWithoutLineBreak", "[A]\nhead=a", "A", "head", "a"},
        ReadCase{"ValueKeepsInnerEqualsSign", "[A]\nhead=a=b\n", "A", "head", "a=b"},
        ReadCase{"EmptyFile", "", "A", "head", "<default>"}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

struct WriteCase
{
    const char* name;
    const char* before;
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
    WriteBytes(folder / "f.ini", c.before);
    ProfileFile file(folder / "f.ini");
    file.WriteString(c.section, c.key, c.value);
    file.Flush();
    EXPECT_EQ(ReadBytes(folder / "f.ini"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"ReplacesInPlace",
                  "[CostumeTrent]\r\nnickname = trent\r\nhead = br_captain_head\r\nbody = b\r\n",
                  "CostumeTrent", "head ", " ge_male1_head",
                  "[CostumeTrent]\r\nnickname = trent\r\nhead = ge_male1_head\r\nbody = b\r\n"},
        WriteCase{"ReplacesOddlySpacedKeyKeepingItsLineBreak", "[S]\n  HEAD\t=old\nx=1\n", "s",
                  "head ", " new", "[S]\nhead = new\nx=1\n"},
        WriteCase{"ReplacesOnlyTheFirstOfDuplicates", "[C]\nhead=1\n[C]\nhead=2\n", "C", "head",
                  "9", "[C]\nhead=9\n[C]\nhead=2\n"},
        WriteCase{"AddsMissingKeyAfterTheSectionsLastEntry",
                  "[A]\r\nhead=h\r\n\r\n; next\r\n[B]\r\n", "A", "body ", " b",
                  "[A]\r\nhead=h\r\nbody = b\r\n\r\n; next\r\n[B]\r\n"},
        WriteCase{"AddsMissingKeyToAnEmptySection", "[A]\r\n[B]\r\nx=1\r\n", "A", "k", "v",
                  "[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
        WriteCase{"AddsMissingSectionAtTheEnd", "[A]\r\nx=1\r\n", "CostumeJuni", "head ", " h",
                  "[A]\r\nx=1\r\n[CostumeJuni]\r\nhead = h\r\n"},
        WriteCase{"NewLineAfterALastLineWithoutBreak", "[A]\r\nx=1", "A", "y", "2",
                  "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"NewSectionAfterALastLineWithoutBreak", "; only a comment", "A", "y", "2",
                  "; only a comment\r\n[A]\r\ny=2\r\n"},
        // The CR must not end up inside the value of x.
        WriteCase{"NewLineAfterALastLineEndingInACr", "[A]\r\nx=1\r", "A", "y", "2",
                  "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"KeepsCommentsJunkAndNulBytes",
                  "; c = 1\r\njunk line\r\n[A]\r\nodd\x01\r\nhead=x\r\n", "A", "head", "y",
                  "; c = 1\r\njunk line\r\n[A]\r\nodd\x01\r\nhead=y\r\n"},
        WriteCase{"KeepsTheByteOrderMark", "\xEF\xBB\xBF[A]\r\nhead=x\r\n", "A", "head", "y",
                  "\xEF\xBB\xBF[A]\r\nhead=y\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& param) { return param.param.name; });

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
