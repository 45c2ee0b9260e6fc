#include "platform/SteamLibraryFolders.h"

#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;

struct VdfCase
{
    const char* name;
    const char* text;
    std::vector<std::string> libraries;
    const char* error; // "" when it reads
};

class LibraryFolders : public testing::TestWithParam<VdfCase>
{
};

TEST_P(LibraryFolders, ReadsBothFormsAndNamesTheDamage)
{
    const VdfCase& c = GetParam();
    std::vector<std::string> libraries;
    EXPECT_EQ(ErrorOf([&] { libraries = LibraryFoldersOfVdf(c.text); }), c.error);
    EXPECT_EQ(libraries, c.libraries);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LibraryFolders,
    testing::Values(
        VdfCase{"Current",
                "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"/home/p/Steam\"\r\n"
                "\t\t\"apps\" { \"1\" \"2\" }\r\n\t}\r\n\t\"1\"\r\n\t{\r\n\t\t\"label\" \"x\"\r\n"
                "\t\t\"path\"\t\t\"/mnt/games/Steam Library\"\r\n\t}\r\n}\r\n",
                {"/home/p/Steam", "/mnt/games/Steam Library"},
                ""},
        VdfCase{"Older",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                "\t\"ContentStatsID\"\t\t\"-1\"\n\t\"1\"\t\t\"/mnt/games/SteamLibrary\"\n}\n",
                {"/mnt/games/SteamLibrary"},
                ""},
        VdfCase{"EscapesAndComments",
                "// written by Steam\n\"libraryfolders\" { \"0\" { \"path\" \"/mnt/a \\\"b\\\\c\" "
                "} }",
                {"/mnt/a \"b\\c"},
                ""},
        VdfCase{"OtherBlocksIgnored",
                "\"other\" { \"0\" { \"path\" \"/x\" } }\n\"libraryfolders\" { }",
                {},
                ""},
        VdfCase{"Empty", "", {}, ""},
        VdfCase{"UnclosedBlock",
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\" \"/a\"\n",
                {},
                "is damaged in line 6: a block has no closing brace"},
        VdfCase{"StrayBrace",
                "\"libraryfolders\" { }\n}",
                {},
                "is damaged in line 2: a closing "
                "brace has no block"},
        VdfCase{"KeyWithoutValue",
                "\"libraryfolders\" { \"0\" }",
                {},
                "is damaged in line 1: \"0\" has no value"},
        VdfCase{"NamelessBlock", "{ }", {}, "is damaged in line 1: a block has no name"}),
    [](const testing::TestParamInfo<VdfCase>& param) { return param.param.name; });

} // namespace
} // namespace nb
