/*
 * Checks how the Windows paths the game uses become paths of the system the editor runs on.
 * JoinGamePath puts a name below the game's folder, and GameHostPath turns the result into a host
 * path. On Windows that is the same path; elsewhere the drive is followed through the Wine prefix
 * and each name is matched without regard to case. A path that cannot be mapped is refused with a
 * GamePathError, whose text the tests compare.
 */
#include "platform/GamePath.h"

#include "game/GameFolder.h"
#include "platform/HostPath.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::TempFolder;
using test::WriteBytes;

// However AppPath ends, the game's names join it with one separator: the same file, and
// messages without a doubled one.
TEST(JoinGamePath, PutsOneSeparatorBetweenFolderAndName)
{
    // Separators at the end of the folder are dropped, be they one or two, "\" or "/", and one "\"
    // is put in. Those inside the folder stay as they are, so "C:/Games/Nebulark/" keeps its
    // slashes. A lone "/" is kept as the root, and an empty folder still gets the separator in
    // front of the name.
    const struct
    {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"C:\\Games\\Nebulark", "C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini"},
        {"C:\\Games\\Nebulark\\", "C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini"},
        {"C:\\Games\\Nebulark\\\\", "C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini"},
        {"C:/Games/Nebulark/", "C:/Games/Nebulark\\DATA\\CHARACTERS\\costumes.ini"},
        {"C:\\", "C:\\DATA\\CHARACTERS\\costumes.ini"},
        {"/", "/\\DATA\\CHARACTERS\\costumes.ini"},
        {"", "\\DATA\\CHARACTERS\\costumes.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinGamePath(c.folder, GameCostumesName), c.expected) << c.folder;
}

#ifdef _WIN32
// On Windows the game's path is the path itself, names in UTF-8 included.
TEST(GameHostPath, IsThePathItselfOnWindows)
{
    // The second path is split in two literals because a hex escape takes in every hex digit that
    // follows: the "c" of "code" would otherwise become part of \xAF.
    for (const char* gamePath :
         {"C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini", "D:\\Spiele \xC3\x9Cn\xC3\xAF"
                                                                 "code\\x.ini"})
        EXPECT_EQ(PathText(GameHostPath({}, gamePath)), gamePath);
}
#else
// A Wine prefix as Wine lays it out: drive C: is the link dosdevices/c: to ../drive_c.
class GamePathTest : public testing::Test
{
protected:
    GamePathTest()
    {
        const auto game = prefix / "drive_c" / "Games" / "Nebulark";
        std::filesystem::create_directories(game / "DATA" / "CHARACTERS");
        std::filesystem::create_directories(game / "exe");
        std::filesystem::create_directories(prefix / "drive_c" / "Spiele Ünïcode");
        // Two folders whose names differ only in case, which needs a file system that tells them
        // apart. They show which one a name picks.
        std::filesystem::create_directories(prefix / "drive_c" / "Twice" / "DATA");
        std::filesystem::create_directories(prefix / "drive_c" / "Twice" / "data");
        std::filesystem::create_directories(prefix / "dosdevices");
        // The link's target is relative, so it is resolved from dosdevices and leads to drive_c
        // beside it.
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        WriteBytes(game / "DATA" / "CHARACTERS" / "costumes.ini", "x");
    }

    // The mapped path, relative to the prefix, or the refusal's text.
    std::string Mapped(std::string_view gamePath)
    {
        // Turning a refusal into text lets one table hold both outcomes. Any other exception
        // passes through and fails the test. The path is made relative by its text alone, without
        // following links, so "drive_c" in a result shows that GameHostPath itself had resolved
        // the drive's link.
        try {
            return GameHostPath(prefix.Path(), gamePath)
                .lexically_relative(prefix.Path())
                .generic_string();
        } catch (const GamePathError& error) {
            return std::string("refused: ") + error.what();
        }
    }

    TempFolder prefix;
};

TEST_F(GamePathTest, DriveLettersGoThroughTheDriveLinksWhateverTheCase)
{
    const std::string costumes = "drive_c/Games/Nebulark/DATA/CHARACTERS/costumes.ini";
    // Doubled separators, "." and ".." are worked out before the names are looked up, and ".."
    // stops at the drive's root. A spelling that exists on disk wins: "data" finds "data", while
    // "Data" matches neither and gets "DATA", since capitals sort first. Drive D: has no link
    // here, so its path stays below dosdevices/d:. "C:Games" is refused because it is relative to
    // the drive's current folder.
    const struct
    {
        const char* gamePath;
        std::string expected;
    } cases[] = {
        {"C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini", costumes},
        {"c:\\GAMES\\nebulark\\data\\Characters\\COSTUMES.INI", costumes},
        {"C:\\Games\\Nebulark\\\\DATA\\CHARACTERS\\costumes.ini", costumes},
        {"C:/Games/Nebulark/DATA\\CHARACTERS//costumes.ini", costumes},
        {"C:\\Games\\.\\Nebulark\\exe\\..\\DATA\\CHARACTERS\\costumes.ini", costumes},
        {"C:\\..\\..\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini", costumes},
        // A file about to be created keeps its name; so does everything below a missing folder.
        {"C:\\games\\nebulark\\EXE\\mpnewcharacter.nb",
         "drive_c/Games/Nebulark/exe/mpnewcharacter.nb"},
        {"c:\\games\\New Folder\\Sub\\X.ini", "drive_c/Games/New Folder/Sub/X.ini"},
        {"C:\\SPIELE ÜNÏCODE\\x", "drive_c/Spiele Ünïcode/x"},
        // Of two names that match, the first in sort order, as spelled on disk.
        {"C:\\Twice\\Data", "drive_c/Twice/DATA"},
        {"C:\\Twice\\data", "drive_c/Twice/data"},
        {"D:\\Games\\x.ini", "dosdevices/d:/Games/x.ini"},
        {"C:", "refused: The path does not start with a drive such as C:\\."},
        {"C:Games\\x", "refused: The path does not start with a drive such as C:\\."},
        {"\\Games\\Nebulark", "refused: The path does not start with a drive such as C:\\."},
        {"Games\\Nebulark", "refused: The path does not start with a drive such as C:\\."},
        {"", "refused: The path does not start with a drive such as C:\\."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mapped(c.gamePath), c.expected) << c.gamePath;
}

TEST_F(GamePathTest, AUnixPathIsUsedAsItIs)
{
    // The folder is a host path already, with the game's names joined to it by "\". Those names
    // are still matched without regard to case, as "data\characters" shows, and "/\" counts as one
    // separator.
    const std::string game = (prefix / "drive_c" / "Games" / "Nebulark").string();
    EXPECT_EQ(Mapped(game + "\\DATA\\CHARACTERS\\costumes.ini"),
              "drive_c/Games/Nebulark/DATA/CHARACTERS/costumes.ini");
    EXPECT_EQ(Mapped(game + "/\\data\\characters\\costumes.ini"),
              "drive_c/Games/Nebulark/DATA/CHARACTERS/costumes.ini");
}

TEST_F(GamePathTest, NamesWindowsForbidsAreRefused)
{
    for (const char* name :
         {"Neb*", "Neb?", "<Neb", "Neb>", "Neb|", "\"Neb\"", "Neb\tx", "Neb\x1F"}) {
        // The name stands in the middle of the path, so folders on the way are checked and not
        // just the last name.
        const std::string gamePath = "C:\\Games\\" + std::string(name) + "\\exe\\Nebulark.exe";
        EXPECT_TRUE(Mapped(gamePath).starts_with("refused: The path holds")) << Mapped(gamePath);
    }
}

#endif

} // namespace
} // namespace nb
