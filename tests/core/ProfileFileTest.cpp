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
        WriteCase{"keeps-an-oddly-spaced-keys-spelling-and-line-break.ini", "s", "head ", " new",
                  "[S]\n  HEAD = new\nx=1\n"},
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
        // A CR ends a line of its own: the new line goes after it, and x's line stays.
        WriteCase{"new-line-after-a-last-line-ending-in-a-cr.ini", "A", "y", "2",
                  "[A]\r\nx=1\ry=2\r\n"},
        WriteCase{"keeps-comments-junk-and-nul-bytes.ini", "A", "head", "y",
                  "; c = 1\r\njunk line\r\n[A]\r\nodd\x01\r\nhead=y\r\n"},
        WriteCase{"keeps-the-byte-order-mark.ini", "A", "head", "y",
                  "\xEF\xBB\xBF[A]\r\nhead=y\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& param) {
        return FixtureTestName(param.param.before);
    });

// The forms in which a costume reader of the platform sees another value than a plain reading
// of the lines would give; the file's bytes are given here, as their line breaks, blanks and
// encodings do not show in a fixture file.
struct PlatformCase
{
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* expected; // the default is "<default>"
};

// The text as UTF-16 with its byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian = false)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

class ProfilePlatformRead : public testing::TestWithParam<PlatformCase>
{
};

TEST_P(ProfilePlatformRead, ReadsAsThePlatformDoes)
{
    const PlatformCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder / "f.ini", c.text);
    const ProfileFile file(folder / "f.ini");
    EXPECT_EQ(file.ReadString(c.section, c.key, "<default>"), c.expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePlatformRead,
    testing::Values(
        PlatformCase{"DoubleQuotesGo", "[A]\r\nhead = \"br_x\"\r\n", "A", "head", "br_x"},
        PlatformCase{"SingleQuotesGo", "[A]\r\nhead = 'br_x'\r\n", "A", "head", "br_x"},
        PlatformCase{"OnlyTheOuterPairGoes", "[A]\nhead=\"\"x\"\"\n", "A", "head", "\"x\""},
        PlatformCase{"BlanksInsideQuotesStay", "[A]\nhead= \" x\t\" \n", "A", "head", " x\t"},
        PlatformCase{"EmptyQuotesReadEmpty", "[A]\nhead=''\n", "A", "head", ""},
        PlatformCase{"UnpairedQuotesStay", "[A]\nhead=\"x'\n", "A", "head", "\"x'"},
        PlatformCase{"LoneQuoteStays", "[A]\nhead=\"\n", "A", "head", "\""},
        PlatformCase{"InnerQuotesStay", "[A]\nhead=x\"y\"\n", "A", "head", "x\"y\""},
        PlatformCase{"KeyAloneIsTheFirstMatch", "[A]\nhead\nhead=x\n", "A", "HEAD ", "<default>"},
        PlatformCase{"KeyAloneAfterTheEntryHidesNothing", "[A]\nhead=x\n head \n", "A", "head",
                     "x"},
        PlatformCase{"CrEndsALine", "[A]\rhead=x\rbody=y\r", "A", "body", "y"},
        PlatformCase{"LfCrEndsALine", "[A]\n\rhead=x\n\rbody=y\n\r", "A", "body", "y"},
        PlatformCase{"CrCrLfLeavesNoCrInTheValue", "[A]\r\nhead=x\r\r\nbody=y\r\n", "A", "head",
                     "x"},
        PlatformCase{"VerticalTabFormFeedAndEofMarkAreBlanks",
                     "\v[\fA\x1a]\v\r\n\x1a head\f=\v x\v\f\x1a\r\n", "A", "head", "x"},
        PlatformCase{"QuotesGoInsideTheBlanks", "[A]\nhead=\x1a\"x\"\v\n", "A", "head", "x"},
        PlatformCase{"NonAsciiBlanksAreText", "[A]\nhead=x\xA0\n", "A", "head", "x\xA0"},
        PlatformCase{"NulEndsTheValue", "[A]\nhead=x\0y\n"s, "A", "head", "x"},
        PlatformCase{"NulEndsTheKey", "[A]\nhead\0y=x\n"s, "A", "head", "x"},
        PlatformCase{"Utf16LittleEndian", Utf16(u"[A]\r\nhead = \"x\"\r\n"), "A", "head", "x"},
        PlatformCase{"Utf16BigEndian", Utf16(u"[A]\rhead=x\r", true), "A", "head", "x"},
        PlatformCase{"Utf16ReadsAsUtf8", Utf16(u"[Ä]\r\nhead=é\r\n"), "\xC3\x84", "head",
                     "\xC3\xA9"},
        PlatformCase{"Utf16WithoutItsMarkIsNoText", Utf16(u"[A]\r\nhead=x\r\n").substr(2), "A",
                     "head", "<default>"}),
    [](const testing::TestParamInfo<PlatformCase>& param) { return param.param.name; });

struct PlatformWriteCase
{
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after; // the file after a write into section A
    const char* readBack;
};

class ProfilePlatformWrite : public testing::TestWithParam<PlatformWriteCase>
{
};

TEST_P(ProfilePlatformWrite, WritesWhereThePlatformReadsAndKeepsTheRest)
{
    const PlatformWriteCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder / "f.ini", c.before);
    ProfileFile file(folder / "f.ini");
    file.WriteString("A", c.key, c.value);
    file.Flush();
    EXPECT_EQ(ReadBytes(folder / "f.ini"), c.after);
    EXPECT_EQ(ProfileFile(folder / "f.ini").ReadString("A", c.key, "<default>"), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePlatformWrite,
    testing::Values(
        PlatformWriteCase{"FillsInTheKeyAlone", "[A]\r\nhead\r\nhead=old\r\n", "head ", " new",
                          "[A]\r\nhead = new\r\nhead=old\r\n", "new"},
        PlatformWriteCase{"ReplacesInACrFile", "[A]\rhead=old\rbody=b\r", "head", "new",
                          "[A]\rhead=new\rbody=b\r", "new"},
        PlatformWriteCase{"AddsAfterTheLastEntryOfACrFile", "[A]\rhead=h\r[B]\rx=1\r", "body", "b",
                          "[A]\rhead=h\rbody=b\r\n[B]\rx=1\r", "b"},
        PlatformWriteCase{"AddsAfterTheLastEntryOfAnLfCrFile", "[A]\n\rhead=h\n\r[B]\n\r", "body",
                          "b", "[A]\n\rhead=h\nbody=b\r\n\r[B]\n\r", "b"},
        PlatformWriteCase{"ReplacesBeforeCrCrLf", "[A]\r\nhead=old\r\r\nx=1\r\r\n", "head", "new",
                          "[A]\r\nhead=new\r\r\nx=1\r\r\n", "new"},
        PlatformWriteCase{"ReplacesAQuotedValue", "[A]\r\nhead = \"old\"\r\n", "head", "\"new\"",
                          "[A]\r\nhead=\"new\"\r\n", "new"},
        PlatformWriteCase{"ReplacesInUtf16", Utf16(u"[A]\r\nhead=old\r\n; é \U0001F600\r\n"),
                          "head", "new", Utf16(u"[A]\r\nhead=new\r\n; é \U0001F600\r\n"), "new"},
        PlatformWriteCase{"AddsToUtf16BigEndian", Utf16(u"[A]\rhead=h\r", true), "body", "b",
                          Utf16(u"[A]\rhead=h\rbody=b\r\n", true), "b"},
        PlatformWriteCase{"AddsTheSectionToUtf16", Utf16(u"; c"), "head", "x",
                          Utf16(u"; c\r\n[A]\r\nhead=x\r\n"), "x"},
        PlatformWriteCase{"WritesUtf8AsUtf16", Utf16(u""), "head", "\xC3\xA9",
                          Utf16(u"[A]\r\nhead=é\r\n"), "\xC3\xA9"},
        // Units that are no text, and an odd last byte, go back as they came.
        PlatformWriteCase{"KeepsUtf16ThatIsNoText", Utf16(u"\xDC00\r\n[A]\r\n\xD800x\r\n") + "X",
                          "head", "y", Utf16(u"\xDC00\r\n[A]\r\n\xD800x\r\nhead=y\r\n") + "X",
                          "y"}),
    [](const testing::TestParamInfo<PlatformWriteCase>& param) { return param.param.name; });

TEST(ProfileFile, BytesThatAreNoUtf8GoIntoUtf16AsReplacementCharactersAndReadBack)
{
    TempFolder folder;
    WriteBytes(folder / "f.ini", Utf16(u"[A]\r\n"));
    ProfileFile file(folder / "f.ini");
    file.WriteString("B\xFF", "head", "x\xFFy");
    file.Flush();
    EXPECT_EQ(ReadBytes(folder / "f.ini"), Utf16(u"[A]\r\n[B\xFFFD]\r\nhead=x\xFFFDy\r\n"));
    const ProfileFile written(folder / "f.ini");
    EXPECT_TRUE(written.HasSection("B\xFF"));
    EXPECT_EQ(written.ReadString("B\xFF", "head", ""), "x\xEF\xBF\xBDy");
}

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
