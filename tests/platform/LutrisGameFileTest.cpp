#include "platform/LutrisGameFile.h"

#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;

struct LutrisCase
{
    const char* name;
    const char* text;
    const char* prefix;
    const char* error;
};

class LutrisGame : public testing::TestWithParam<LutrisCase>
{
};

TEST_P(LutrisGame, FindsThePrefixOfTheGameSection)
{
    const LutrisCase& c = GetParam();
    std::string prefix;
    EXPECT_EQ(ErrorOf([&] { prefix = PrefixOfLutrisGame(c.text); }), c.error);
    EXPECT_EQ(prefix, c.prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LutrisGame,
    testing::Values(
        LutrisCase{"Plain", "game:\n  arch: win64\n  prefix: /home/p/Games/x\n", "/home/p/Games/x",
                   ""},
        LutrisCase{"CrLfAndComment", "# made by hand\r\ngame:\r\n    prefix: /a b # here\r\n",
                   "/a b", ""},
        LutrisCase{"SingleQuoted", "game:\n  prefix: '/it''s here'\n", "/it's here", ""},
        LutrisCase{"DoubleQuoted", "game:\n  prefix: \"/a \\\"b\\\"\"\n", "/a \"b\"", ""},
        LutrisCase{"OtherSectionIgnored", "wine:\n  prefix: /wrong\ngame:\n  exe: x\n", "", ""},
        LutrisCase{"NestedIgnored", "game:\n  exe: x\n  launch:\n    prefix: /wrong\n", "", ""},
        LutrisCase{"Unclosed", "game:\n  prefix: \"/a\n", "",
                   "is damaged in line 2: prefix: has no closing quote"}),
    [](const testing::TestParamInfo<LutrisCase>& param) { return param.param.name; });

} // namespace
} // namespace nb
