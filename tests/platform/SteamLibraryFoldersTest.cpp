#include "platform/SteamLibraryFolders.h"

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
    const char* file; // below tests/fixtures/steam
    std::vector<std::string> libraries;
    const char* error; // "" when it reads
};

class LibraryFolders : public testing::TestWithParam<VdfCase>
{
};

TEST_P(LibraryFolders, ReadsBothFormsAndNamesTheDamage)
{
    const VdfCase& c = GetParam();
    const std::string text = FixtureText(std::string("steam/") + c.file);
    std::vector<std::string> libraries;
    EXPECT_EQ(ErrorOf([&] { libraries = LibraryFoldersOfVdf(text); }), c.error);
    EXPECT_EQ(libraries, c.libraries);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LibraryFolders,
    testing::Values(
        VdfCase{"current.vdf", {"/home/p/Steam", "/mnt/games/Steam Library"}, ""},
        VdfCase{"older.vdf", {"/mnt/games/SteamLibrary"}, ""},
        VdfCase{"escapes-and-comments.vdf", {"/mnt/a \"b\\c"}, ""},
        VdfCase{"other-blocks-ignored.vdf", {}, ""}, VdfCase{"empty.vdf", {}, ""},
        VdfCase{"unclosed-block.vdf", {}, "is damaged in line 6: a block has no closing brace"},
        VdfCase{"unclosed-text.vdf", {}, "is damaged in line 5: a text has no closing quote"},
        VdfCase{"stray-brace.vdf", {}, "is damaged in line 2: a closing brace has no block"},
        VdfCase{"key-without-value.vdf", {}, "is damaged in line 1: \"0\" has no value"},
        VdfCase{"nameless-block.vdf", {}, "is damaged in line 1: a block has no name"}),
    [](const testing::TestParamInfo<VdfCase>& param) { return FixtureTestName(param.param.file); });

} // namespace
} // namespace nb
