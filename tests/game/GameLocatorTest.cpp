/*
 * Checks how LocateGame turns a player's folders or the registry into the game's folder, and how
 * DescribeSearch words a failed lookup. Each test first builds a registry key or a tree of Wine
 * prefixes below a temporary root, then passes a UserPlaces value naming those places, so no test
 * depends on a real installation. The Windows half has a single key to vary; the other half varies
 * which prefixes exist, what their system.reg holds and whether WINEPREFIX is set. An unusable
 * AppPath raises an error where just one place is consulted, while the search over several
 * prefixes notes the problem and goes on.
 */
#include "game/GameLocator.h"

#include "core/EditorError.h"
#include "support/ErrorOf.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "game/GameFolder.h"

#include <windows.h>
#endif

namespace nb {
namespace {

using test::ErrorOf;

#ifdef _WIN32
// Windows has one registry and no Wine prefixes to search: the game's key decides alone. The
// key is written below the test's own key in HKEY_CURRENT_USER, standing in for
// HKEY_LOCAL_MACHINE (see MachineKeyStandIn).
class GameLocatorInTheRegistry : public testing::Test
{
protected:
    // Deletes the whole subtree, so nothing stays in the user's registry after a test. The result
    // is ignored because a test may end without having made the key.
    ~GameLocatorInTheRegistry() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str()); }

    // The game's key, with AppPath set as given (no type: the key without the value).
    void SetAppPath(DWORD type = REG_NONE, const void* data = nullptr, std::size_t size = 0)
    {
        // The copy into char8_t makes filesystem::path read the key name as UTF-8; from plain
        // char, Windows would convert it by the active code page.
        const std::u8string gameKey(GameRegistryKey.begin(), GameRegistryKey.end());
        const std::wstring key = root + L"\\" + std::filesystem::path(gameKey).wstring();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
        HKEY created = nullptr;
        // A failed ASSERT returns from this helper only, before the unopened handle is used; the
        // calling test carries on.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &created, nullptr),
                  ERROR_SUCCESS);
        if (type != REG_NONE)
            ::RegSetValueExW(created, L"AppPath", 0, type, static_cast<const BYTE*>(data),
                             static_cast<DWORD>(size));
        ::RegCloseKey(created);
    }

    void SetAppPath(const std::wstring& text)
    {
        // The registry counts bytes and wants the terminating null included: L"" is stored as (0 +
        // 1) * 2 = 2 bytes, a value that is present but empty.
        SetAppPath(REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }

    // The process id keeps test programs running at the same time from deleting each other's keys.
    // This member must stay above places, whose initializer reads it.
    const std::wstring root =
        L"Software\\NebularkEditorTests\\locator-" + std::to_wstring(::GetCurrentProcessId());
    const UserPlaces places{
        .WinePrefix = {}, .Home = {}, .DataHome = {}, .ConfigHome = {}, .MachineKeyStandIn = root};
};

// AppPath is taken as stored, its folder unchecked (a save then names the missing file); an
// empty one counts as no game. There is no search to describe in the not-found message.
TEST_F(GameLocatorInTheRegistry, TheGamesKeyAloneDecides)
{
    // Three ways to have no game, in turn: no key at all, the key without AppPath, and AppPath
    // holding empty text.
    EXPECT_FALSE(LocateGame(places).Folder);
    SetAppPath();
    EXPECT_FALSE(LocateGame(places).Folder);
    SetAppPath(L"");
    EXPECT_FALSE(LocateGame(places).Folder);
    EXPECT_EQ(DescribeSearch(LocateGame(places), {}), "");

    SetAppPath(L"C:\\Not\\Yet \u00DCber\\Installed");
    const GameLocation lookup = LocateGame(places);
    // U+00DC is C3 9C in UTF-8, so this shows that the folder comes back as UTF-8. The literal is
    // split after \x9C because the "be" that follows are hex digits too and would be read into the
    // escape.
    EXPECT_EQ(lookup.Folder, "C:\\Not\\Yet \xC3\x9C"
                             "ber\\Installed");
    EXPECT_EQ(lookup.WinePrefix, std::filesystem::path());
    EXPECT_EQ(lookup.How, RegistryChoice::System);
    EXPECT_TRUE(lookup.Looked.empty());
    EXPECT_TRUE(lookup.Problems.empty());

    const DWORD number = 1;
    SetAppPath(REG_DWORD, &number, sizeof number);
    // A value of the wrong type is an error, unlike the missing or empty value above, which merely
    // means no game.
    EXPECT_EQ(ErrorOf([&] { LocateGame(places); }), "Invalid data type for 'AppPath'");
}
#else
// The search through the Wine prefixes of a Linux player's home.
using test::MakePrefix;
using test::MakePrefixWithGame;
using test::WriteTree;

// Lays out a home folder and a second Steam library under one temporary root. WinePrefix starts
// empty, which selects the search; a test sets it to act as if WINEPREFIX were given.
class GameLocator : public testing::Test
{
protected:
    GameLocator()
    {
        std::filesystem::create_directories(home);
        places = {.WinePrefix = {},
                  .Home = home,
                  .DataHome = home / ".local/share",
                  .ConfigHome = home / ".config"};
    }

    // For example, Proton(steam, 10) is ~/.local/share/Steam/steamapps/compatdata/10/pfx. It only
    // builds the path; MakePrefix puts something there.
    std::filesystem::path Proton(const std::filesystem::path& steamLibrary, int app)
    {
        return steamLibrary / "steamapps/compatdata" / std::to_string(app) / "pfx";
    }

    // Declared first because home and library are built from it, and members are initialized in
    // order of declaration.
    test::TempFolder root;
    std::filesystem::path home = root / "home";
    std::filesystem::path steam = home / ".local/share/Steam";
    // Lies outside home, so the search can learn of it only from Steam's libraryfolders.vdf.
    std::filesystem::path library = root / "disk" / "SteamLibrary";
    UserPlaces places;
};

// The player's case: the game in a Proton prefix of a second Steam library, a 64-bit prefix.
TEST_F(GameLocator, FindsTheGameInAProtonPrefixOfASecondLibrary)
{
    // This prefix and the next exist without an AppPath, so the search has to go past both to
    // reach the second library.
    MakePrefix(home / ".wine", "");
    MakePrefix(Proton(steam, 10), "");
    WriteTree(steam / "steamapps/libraryfolders.vdf", test::LibraryFoldersVdf({steam, library}));
    MakePrefixWithGame(Proton(library, 228980), "win64");

    const GameLocation lookup = LocateGame(places);
    // ASSERT rather than EXPECT, since the next line dereferences the optional.
    ASSERT_TRUE(lookup.Folder);
    EXPECT_EQ(*lookup.Folder, "C:\\Games\\Nebulark");
    EXPECT_EQ(lookup.WinePrefix, Proton(library, 228980));
    EXPECT_EQ(lookup.How, RegistryChoice::PrefixSearch);
}

TEST_F(GameLocator, OfTwoPrefixesWithTheGameTheOrderDecides)
{
    // The prefixes are made in the reverse of the expected preference where it matters: ~/.wine
    // comes last yet wins, so the fixed search order decides and not age.
    MakePrefixWithGame(Proton(steam, 1));
    MakePrefixWithGame(home / ".PlayOnLinux/wineprefix/Nebulark");
    EXPECT_EQ(LocateGame(places).WinePrefix, Proton(steam, 1));
    MakePrefixWithGame(home / ".wine");
    EXPECT_EQ(LocateGame(places).WinePrefix, home / ".wine");
}

// A key left behind by a removed game, a damaged registry or an AppPath of the wrong type does
// not hide the game installed further on; found, nothing is reported.
TEST_F(GameLocator, PrefixesThatCannotServeArePassedOver)
{
    // Escaped twice: four backslashes here are two in system.reg and one in the value,
    // C:\Removed\Nebulark. That folder is never made.
    MakePrefix(home / ".wine", "\"AppPath\"=\"C:\\\\Removed\\\\Nebulark\"");
    MakePrefix(Proton(steam, 1), "\"AppPath\"=dword:00000001");
    MakePrefix(Proton(steam, 2), "");
    // Replaces the registry file just made by one whose header is not Wine's.
    WriteTree(Proton(steam, 2) / "system.reg", "REGEDIT4\n");
    MakePrefixWithGame(home / "Games/nebulark");

    const GameLocation lookup = LocateGame(places);
    EXPECT_EQ(lookup.WinePrefix, home / "Games/nebulark");
    EXPECT_TRUE(lookup.Problems.empty());
    // The three prefixes passed over and the one that served; Looked keeps them all even though
    // Problems is empty on success.
    EXPECT_EQ(lookup.Looked.size(), 4u);
}

struct StaleCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<const char*> folders; // made in the folder AppPath names
    std::vector<const char*> files;
    bool holdsGame;
};

class PrefixHoldsGame : public GameLocator, public testing::WithParamInterface<StaleCase>
{
};

// ~/.wine, looked in first, names a folder that exists; it wins over the game in Steam only
// when that folder holds the game: the costume file's folder or the game's program, in any
// case as Wine finds names.
TEST_P(PrefixHoldsGame, OnlyAFolderHoldingTheGameCounts)
{
    const StaleCase& c = GetParam();
    MakePrefix(home / ".wine", "\"AppPath\"=\"C:\\\\Games\\\\Old\"");
    const std::filesystem::path old = home / ".wine/drive_c/Games/Old";
    // Made in every case, so a case without the game fails for what the folder lacks and not
    // because AppPath names no folder.
    std::filesystem::create_directories(old);
    for (const char* folder : c.folders)
        std::filesystem::create_directories(old / folder);
    for (const char* file : c.files)
        WriteTree(old / file, "MZ");
    MakePrefixWithGame(Proton(steam, 228980), "win64");

    const GameLocation lookup = LocateGame(places);
    EXPECT_EQ(lookup.WinePrefix, c.holdsGame ? home / ".wine" : Proton(steam, 228980));
    EXPECT_EQ(lookup.Folder, c.holdsGame ? "C:\\Games\\Old" : "C:\\Games\\Nebulark");

    if (c.holdsGame)
        return;
    // With the game in Steam gone the lookup fails, and only then does the stale folder get
    // reported.
    std::filesystem::remove_all(Proton(steam, 228980));
    EXPECT_NE(DescribeSearch(LocateGame(places), home)
                  .find("\n~/.wine/system.reg holds the game's AppPath \"C:\\Games\\Old\", a "
                        "folder without the game (no DATA\\CHARACTERS, no exe\\Nebulark.exe)\n"),
              std::string::npos);
}

// The last two cases are near misses: a file whose name merely begins with CHARACTERS, and a
// folder bearing the program's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefixHoldsGame,
    testing::Values(StaleCase{"CostumeFolder", {"DATA/CHARACTERS"}, {}, true},
                    StaleCase{"CostumeFolderInAnotherCase", {"data/Characters"}, {}, true},
                    StaleCase{"Program", {}, {"exe/Nebulark.exe"}, true},
                    StaleCase{"ProgramInAnotherCase", {}, {"EXE/nebulark.exe"}, true},
                    StaleCase{"EmptyFolder", {}, {}, false},
                    StaleCase{"DataWithoutCharacters", {"DATA"}, {"DATA/CHARACTERS.txt"}, false},
                    StaleCase{"ExeFolderWithoutProgram", {"exe/Nebulark.exe"}, {}, false}),
    [](const testing::TestParamInfo<StaleCase>& testCase) { return testCase.param.name; });

TEST_F(GameLocator, WineprefixChoosesTheOnlyPrefixLookedIn)
{
    // A complete game in the default prefix, which must be ignored once WinePrefix is set.
    MakePrefixWithGame(home / ".wine");
    places.WinePrefix = root / "chosen";
    MakePrefix(places.WinePrefix, "\"AppPath\"=\"C:\\\\Not\\\\Yet\\\\Installed\"");

    GameLocation lookup = LocateGame(places);
    // As ever with WINEPREFIX, the folder is not checked: a save then names the missing file.
    EXPECT_EQ(lookup.Folder, "C:\\Not\\Yet\\Installed");
    EXPECT_EQ(lookup.WinePrefix, places.WinePrefix);
    EXPECT_EQ(lookup.How, RegistryChoice::ChosenPrefix);

    // This prefix does not exist yet, and still it is listed as looked in.
    places.WinePrefix = root / "empty";
    lookup = LocateGame(places);
    EXPECT_FALSE(lookup.Folder);
    EXPECT_EQ(lookup.Looked, std::vector<std::filesystem::path>{root / "empty"});

    // The same kind of fault that the search passes over is an error here, as there is no further
    // prefix to try.
    MakePrefix(places.WinePrefix, "\"AppPath\"=hex:01,02");
    EXPECT_EQ(ErrorOf([&] { LocateGame(places); }), "Invalid data type for 'AppPath'");
}

TEST_F(GameLocator, NotFoundSaysWhereItLookedAndWhatItCouldNotUse)
{
    MakePrefix(home / ".wine", "\"AppPath\"=\"C:\\\\Removed\"");
    MakePrefix(Proton(steam, 7), "\"AppPath\"=dword:00000001");
    WriteTree(Proton(steam, 7) / "system.reg", "WINE REGISTRY Version 3\n");
    MakePrefix(Proton(steam, 8), "\"AppPath\"=\"\"");
    // A prefix without the game's key is listed as looked in but is no problem to report. Being
    // outside home, it is shown by its full path instead of with a tilde.
    MakePrefix(root / "outside", "");
    WriteTree(home / ".config/lutris/games/x.yml",
              "game:\n  prefix: " + (root / "outside").string() + "\n");
    // The unclosed block spoils the list of libraries, yet the prefixes in Steam's own folder are
    // still searched.
    WriteTree(steam / "steamapps/libraryfolders.vdf", "\"libraryfolders\" {");

    const GameLocation lookup = LocateGame(places);
    EXPECT_FALSE(lookup.Folder);
    EXPECT_EQ(DescribeSearch(lookup, home),
              "\n\nThe editor looked in these Wine prefixes:\n"
              "~/.wine\n"
              "~/.local/share/Steam/steamapps/compatdata/7/pfx\n"
              "~/.local/share/Steam/steamapps/compatdata/8/pfx\n" +
                  (root / "outside").string() +
                  "\n\nThese files could not be used:\n"
                  "~/.local/share/Steam/steamapps/libraryfolders.vdf is damaged in line 1: a "
                  "block has no closing brace\n"
                  "~/.wine/system.reg holds the game's AppPath \"C:\\Removed\", which names no "
                  "folder\n"
                  "~/.local/share/Steam/steamapps/compatdata/7/pfx/system.reg is not a Wine "
                  "registry file\n"
                  "~/.local/share/Steam/steamapps/compatdata/8/pfx/system.reg holds the game's key "
                  "without an AppPath\n\n"
                  "To use the game of another Wine prefix, start the editor with "
                  "WINEPREFIX=/path/to/prefix.");
}

TEST_F(GameLocator, NotFoundWithoutAnyPrefixOrWithManyStaysShort)
{
    EXPECT_EQ(DescribeSearch(LocateGame(places), home),
              "\n\nThe editor found no Wine prefix: none in ~/.wine, nor in the folders of Steam, "
              "Lutris, Bottles or PlayOnLinux.\n\n"
              "To use the game of another Wine prefix, start the editor with "
              "WINEPREFIX=/path/to/prefix.");

    // Makes twelve prefixes, 100 to 111. The message names the first ten, up to 109, and sums up
    // 110 and 111 as "(and 2 more)".
    for (int app = 100; app < 112; ++app)
        MakePrefix(Proton(steam, app), "");
    const std::string text = DescribeSearch(LocateGame(places), home);
    EXPECT_NE(text.find("/compatdata/109/pfx\n(and 2 more)\n\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("/compatdata/110/"), std::string::npos) << text;

    // The twelve Steam prefixes are still there, but the message names the chosen one alone,
    // although it was never made.
    places.WinePrefix = home / "chosen";
    EXPECT_EQ(DescribeSearch(LocateGame(places), home),
              "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: ~/chosen\n\n"
              "To use the game of another Wine prefix, start the editor with "
              "WINEPREFIX=/path/to/prefix.");
}
#endif

} // namespace
} // namespace nb
