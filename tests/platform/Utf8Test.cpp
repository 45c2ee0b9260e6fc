#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Utf8ToUtf16, GivesBackTheSameTextThroughUtf16ToUtf8)
{
    // ASCII, Latin-1, a CJK letter and a letter beyond the basic plane (a surrogate pair).
    const std::string text = "Trent \xC3\xA9t\xC3\xA9 \xE5\xAD\x97 \xF0\x9F\x98\x80";
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, u"Trent \u00E9t\u00E9 \u5B57 \U0001F600");
    EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(Utf8ToUtf16, TurnsWhatIsNoUtf8IntoReplacementCharacters)
{
    // A stray continuation byte, a cut sequence, an overlong slash and an encoded surrogate.
    EXPECT_EQ(Utf8ToUtf16("a\x80"
                          "b\xE5\xAD"),
              u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

TEST(Utf16ToUtf8, TurnsALoneSurrogateIntoAReplacementCharacter)
{
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD"
                                                                         "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

} // namespace
} // namespace nb
