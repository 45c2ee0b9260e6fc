/*
 * Checks that the prefix is read from the text of a Lutris game file, or that damage is reported
 * with its line. Each case names a fixture, the prefix it holds and the error text, and one test
 * body runs them all.
 */
#include "platform/LutrisGameFile.h"

#include "support/ErrorOf.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;
using test::FixtureTestName;
using test::FixtureText;

struct LutrisCase
{
    const char* file; // below tests/fixtures/lutris
    const char* prefix;
    // Empty when no error is expected. An empty prefix with an empty error means the text is sound
    // but gives no prefix.
    const char* error;
};

class LutrisGame : public testing::TestWithParam<LutrisCase>
{
};

TEST_P(LutrisGame, FindsThePrefixOfTheGameSection)
{
    const LutrisCase& c = GetParam();
    const std::string text = FixtureText(std::string("lutris/") + c.file);
    // Stays empty when the call throws, which is why the unclosed.yml case expects an empty prefix
    // beside its error.
    std::string prefix;
    EXPECT_EQ(ErrorOf([&] { prefix = PrefixOfLutrisGame(text); }), c.error);
    EXPECT_EQ(prefix, c.prefix);
}

INSTANTIATE_TEST_SUITE_P(Texts, LutrisGame,
                         testing::Values(LutrisCase{"plain.yml", "/home/p/Games/x", ""},
                                         LutrisCase{"cr-lf-and-comment.yml", "/a b", ""},
                                         LutrisCase{"single-quoted.yml", "/it's here", ""},
                                         LutrisCase{"double-quoted.yml", "/a \"b\"", ""},
                                         LutrisCase{"other-section-ignored.yml", "", ""},
                                         LutrisCase{"nested-ignored.yml", "", ""},
                                         LutrisCase{
                                             "unclosed.yml", "",
                                             "is damaged in line 2: prefix: has no closing quote"}),
                         [](const testing::TestParamInfo<LutrisCase>& param) {
                             // gtest takes only letters, digits and underscores in these names, so
                             // a file name with dashes and a dot cannot be used directly.
                             return FixtureTestName(param.param.file);
                         });

} // namespace
} // namespace nb
