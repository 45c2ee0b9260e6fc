#include "core/Base64Url.h"

#include "core/Crc32.h"

#include <gtest/gtest.h>
#include <string>

namespace nb {
namespace {

TEST(Base64Url, EncodesTheStandardVectorsWithoutPadding)
{
    EXPECT_EQ(Base64UrlEncode(""), "");
    EXPECT_EQ(Base64UrlEncode("f"), "Zg");
    EXPECT_EQ(Base64UrlEncode("fo"), "Zm8");
    EXPECT_EQ(Base64UrlEncode("foo"), "Zm9v");
    EXPECT_EQ(Base64UrlEncode("foobar"), "Zm9vYmFy");
    // The two characters that differ from plain base64.
    EXPECT_EQ(Base64UrlEncode("\xFB\xFF"), "-_8");
}

TEST(Base64Url, DecodingGivesEveryByteBack)
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    for (std::size_t length = 0; length <= bytes.size(); length += 37)
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes.substr(length))), bytes.substr(length));
}

TEST(Base64Url, RefusesWhatNoBytesEncodeTo)
{
    EXPECT_EQ(Base64UrlDecode("Zm9vY"), std::nullopt); // 4n + 1 characters
    EXPECT_EQ(Base64UrlDecode("Zm9+"), std::nullopt);  // plain base64's '+'
    EXPECT_EQ(Base64UrlDecode("Zm9v="), std::nullopt); // padding
    EXPECT_EQ(Base64UrlDecode("Zh"), std::nullopt);    // "Zg" with an unused bit set
    EXPECT_EQ(Base64UrlDecode("Zm9"), std::nullopt);   // "Zm8" with an unused bit set
    EXPECT_TRUE(IsBase64UrlText("AZaz09-_"));
    EXPECT_FALSE(IsBase64UrlText("a.b"));
}

TEST(Crc32, GivesTheStandardCheckValue)
{
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

} // namespace
} // namespace nb
