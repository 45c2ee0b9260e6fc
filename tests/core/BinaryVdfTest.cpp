#include "core/BinaryVdf.h"

#include "support/ErrorOf.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;
using test::FixtureTestName;
using test::FixtureText;

struct VdfCase
{
    const char* file;  // below tests/fixtures/shortcuts
    const char* error; // "" when it reads
};

class BinaryVdf : public testing::TestWithParam<VdfCase>
{
};

// A file that reads is written back byte for byte, and a damaged one is refused with where and
// why, never read in part.
TEST_P(BinaryVdf, ReadsAndWritesBackTheSameBytesOrNamesTheDamage)
{
    const VdfCase& c = GetParam();
    const std::string bytes = FixtureText(std::string("shortcuts/") + c.file);
    std::vector<VdfNode> entries;
    EXPECT_EQ(ErrorOf([&] { entries = ReadBinaryVdf(bytes); }), c.error);
    if (std::string_view(c.error).empty()) {
        EXPECT_EQ(WriteBinaryVdf(entries), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BinaryVdf,
    testing::Values(
        VdfCase{"other-entries.vdf", ""}, VdfCase{"every-type.vdf", ""},
        VdfCase{"empty-list.vdf", ""}, VdfCase{"no-shortcuts-list.vdf", ""},
        VdfCase{"empty.vdf", "is damaged at byte 0: the file ends before its end mark"},
        VdfCase{"cut-in-key.vdf", "is damaged at byte 26: the file ends inside a key"},
        VdfCase{"cut-in-text.vdf",
                "is damaged at byte 34: the file ends inside the text of \"AppName\""},
        VdfCase{"cut-in-number.vdf",
                "is damaged at byte 21: the file ends inside the number of \"appid\""},
        VdfCase{"unknown-type.vdf", "is damaged at byte 134: 0x09 is not the type of an entry"},
        VdfCase{"text-form.vdf", "is damaged at byte 0: 0x22 is not the type of an entry"},
        VdfCase{"map-without-end.vdf",
                "is damaged at byte 415: the file ends before the end of the map \"0\""},
        VdfCase{"file-without-end.vdf",
                "is damaged at byte 417: the file ends before its end mark"},
        VdfCase{"bytes-after-end.vdf",
                "is damaged at byte 418: 2 bytes follow the end of the file's entries"},
        VdfCase{"nested-too-deep.vdf", "is damaged at byte 203: maps are nested deeper than 64"}),
    [](const testing::TestParamInfo<VdfCase>& param) { return FixtureTestName(param.param.file); });

// Every kind of value keeps its type and bytes, and the reader finds keys as Steam does.
TEST(BinaryVdfEntries, KeepTypesBytesOrderAndDuplicates)
{
    const std::vector<VdfNode> file = ReadBinaryVdf(FixtureText("shortcuts/every-type.vdf"));
    ASSERT_EQ(file.size(), 2u);
    const VdfNode& entry = file[0].Children.at(0);
    std::vector<std::pair<VdfType, std::string>> seen;
    for (const VdfNode& child : entry.Children)
        seen.emplace_back(child.Type, child.Key);
    const std::vector<std::pair<VdfType, std::string>> expected{
        {VdfType::Text, "AppName"},  {VdfType::Float32, "scale"}, {VdfType::Pointer, "pointer"},
        {VdfType::WideText, "wide"}, {VdfType::Colour, "colour"}, {VdfType::UInt64, "big"},
        {VdfType::Int64, "signed"},  {VdfType::Text, "bytes"},    {VdfType::Text, ""},
        {VdfType::Text, "dup"},      {VdfType::Text, "dup"},      {VdfType::Map, "nested"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(entry.Children[3].Value, std::string("w\0\xE9\0d\0e\0", 8));
    EXPECT_EQ(entry.Children[7].Value, "\xFF\xFE not utf-8");
    EXPECT_EQ(FindVdfEntry(entry.Children, "DUP")->Value, "one");
    EXPECT_EQ(FindVdfEntry(entry.Children, "appname")->Value, "Every Type");
    EXPECT_EQ(FindVdfEntry(entry.Children, "missing"), nullptr);
}

TEST(BinaryVdfEntries, SettingAKeyKeepsItsPlaceAndSpellingOrAddsItAtTheEnd)
{
    std::vector<VdfNode> entries{VdfTextEntry("appname", "Old"), VdfInt32Entry("IsHidden", 1)};
    SetVdfEntry(entries, VdfTextEntry("AppName", "New"));
    SetVdfEntry(entries, VdfInt32Entry("appid", -5));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], VdfTextEntry("appname", "New"));
    EXPECT_EQ(VdfInt32Of(entries[2]), -5);
    EXPECT_EQ(VdfInt32Of(entries[0]), std::nullopt);
    EXPECT_EQ(ReadBinaryVdf(WriteBinaryVdf(entries)), entries);
}

// What the format cannot hold is refused rather than written as another file.
TEST(BinaryVdfEntries, WhatTheFormatCannotHoldIsNotWritten)
{
    const std::vector<std::vector<VdfNode>> cases{
        {VdfTextEntry(std::string("a\0b", 3), "x")},
        {VdfTextEntry("a", std::string("x\0y", 3))},
        {{VdfType::Int32, "n", "123", {}}},
        {{VdfType::WideText, "w", std::string("a\0\0\0", 4), {}}},
    };
    for (const std::vector<VdfNode>& entries : cases)
        EXPECT_THROW(WriteBinaryVdf(entries), std::invalid_argument);
    VdfNode deep = VdfMapEntry("0");
    for (std::size_t i = 0; i < MaxVdfDepth; ++i)
        deep = VdfMapEntry("0", {deep});
    EXPECT_THROW(WriteBinaryVdf({deep}), std::invalid_argument);
}

} // namespace
} // namespace nb
