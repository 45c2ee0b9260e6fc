#include "platform/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nb {
namespace {

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    LineReader reader(text);
    for (std::string_view line; reader.Next(line);) {
        lines.emplace_back(line);
        EXPECT_EQ(reader.Number(), static_cast<int>(lines.size()));
    }
    return lines;
}

TEST(LineReader, GivesLinesWithoutTheirBreaks)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesOf(""), Lines{});
    EXPECT_EQ(LinesOf("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(LinesOf("a\n\nb\n"), (Lines{"a", "", "b"}));
    // Only the CR right before a break belongs to it.
    EXPECT_EQ(LinesOf("a\rb\r\r\n"), (Lines{"a\rb\r"}));
}

TEST(TrimmedBlanks, DropsSpacesAndTabsAtTheEndsOnly)
{
    EXPECT_EQ(TrimmedBlanks(" \t a b \t"), "a b");
    EXPECT_EQ(TrimmedBlanks(" \t "), "");
    EXPECT_EQ(TrimmedBlanks("\ra\n"), "\ra\n");
}

TEST(AllDigits, WantsAtLeastOneDigitAndNothingElse)
{
    EXPECT_TRUE(AllDigits("0123456789"));
    EXPECT_FALSE(AllDigits(""));
    EXPECT_FALSE(AllDigits("12a"));
    EXPECT_FALSE(AllDigits("-1"));
}

TEST(SameIgnoringAsciiCase, FoldsAsciiLettersOnly)
{
    EXPECT_TRUE(SameIgnoringAsciiCase("Quintane", "QUINTANE"));
    EXPECT_TRUE(SameIgnoringAsciiCase("", ""));
    EXPECT_FALSE(SameIgnoringAsciiCase("head", "head "));
    EXPECT_FALSE(SameIgnoringAsciiCase("\xC3\xA9", "\xC3\x89")); // é and É: bytes beyond ASCII
    EXPECT_FALSE(SameIgnoringAsciiCase("[", "{"));               // 0x5B and 0x7B
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlap)
{
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}

} // namespace
} // namespace nb
