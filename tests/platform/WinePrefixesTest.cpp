#include "platform/WinePrefixes.h"

#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::WriteTree;

// A home folder in a temporary folder, with a disk beside it for Steam libraries and prefixes.
class PrefixTree : public testing::Test
{
protected:
    PrefixTree()
    {
        std::filesystem::create_directories(home);
        places = {.WinePrefix = {},
                  .Home = home,
                  .DataHome = home / ".local" / "share",
                  .ConfigHome = home / ".config"};
    }

    // An empty prefix folder (Wine made it, nothing else matters to the list).
    std::filesystem::path Prefix(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::vector<std::filesystem::path> Listed() { return Folders(ListWinePrefixes(places)); }

    static std::vector<std::filesystem::path> Folders(const WinePrefixList& list)
    {
        std::vector<std::filesystem::path> folders;
        for (const FoundPrefix& prefix : list.Prefixes)
            folders.push_back(prefix.Folder);
        return folders;
    }

    test::TempFolder root;
    std::filesystem::path home = root / "home";
    std::filesystem::path disk = root / "disk";
    UserPlaces places;
};

// The search runs on Linux only (on Windows the registry names the game) and its places are
// a Linux home: Steam's link to its own folder, XDG folders, POSIX paths in Lutris' files.
#ifndef _WIN32
// Each prefix comes with the launcher that runs it and the name it knows the prefix by.
TEST_F(PrefixTree, EveryPlaceInItsOrderEachPrefixOnceWithItsLauncher)
{
    const auto steam = home / ".local" / "share" / "Steam";
    // ~/.steam/steam is Steam's link to its own folder, which its library list names again;
    // the prefixes count where they first came.
    const auto steamLink = home / ".steam" / "steam";
    std::filesystem::create_directories(steam);
    std::filesystem::create_directories(home / ".steam");
    std::filesystem::create_directory_symlink(steam, steamLink);
    const auto library = disk / "SteamLibrary";
    const auto flatpakSteam = home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    const auto flatpakLibrary = disk / "FlatpakLibrary";
    using enum PrefixLauncher;
    const std::vector<FoundPrefix> expected = {
        {Prefix(home / ".wine")},
        {Prefix(steamLink / "steamapps/compatdata/100/pfx"), {Steam, "100"}},
        {Prefix(steamLink / "steamapps/compatdata/200/pfx"), {Steam, "200"}},
        {Prefix(library / "steamapps/compatdata/300/pfx"), {Steam, "300"}},
        {Prefix(flatpakSteam / "steamapps/compatdata/400/pfx"), {FlatpakSteam, "400"}},
        {Prefix(flatpakLibrary / "steamapps/compatdata/3228935120/pfx"),
         {FlatpakSteam, "3228935120"}},
        {Prefix(disk / "lutris-prefix"), {Lutris, "doom-3"}},
        {Prefix(home / "Games/shared"), {Lutris, "shared-game"}},
        {Prefix(home / "Games/alpha")},
        {Prefix(home / ".local/share/bottles/bottles/Office"), {Bottles, "Office"}},
        {Prefix(home / ".var/app/com.usebottles.bottles/data/bottles/bottles/Games"),
         {FlatpakBottles, "Games"}},
        {Prefix(home / ".PlayOnLinux/wineprefix/Nebulark")},
    };
    WriteTree(steam / "steamapps/libraryfolders.vdf", test::LibraryFoldersVdf({steam, library}));
    // The Flatpak Steam's own libraries are its too, wherever they are.
    WriteTree(flatpakSteam / "steamapps/libraryfolders.vdf",
              test::LibraryFoldersVdf({flatpakSteam, flatpakLibrary}));
    std::filesystem::create_directories(steam / "steamapps/compatdata/500"); // never started
    // Lutris: one game in the older configuration folder, one in the newer, named with ~; a
    // game file is named by its game's slug and a number.
    WriteTree(home / ".config/lutris/games/doom-3-1700000000.yml",
              "game:\n  exe: /x/game.exe\n  prefix: " + (disk / "lutris-prefix").string() +
                  "\nsystem: {}\n");
    WriteTree(home / ".local/share/lutris/games/shared-game.yml",
              "game:\n  prefix: '~/Games/shared'\nwine:\n  version: lutris\n");
    WriteTree(home / ".local/share/lutris/games/native.yml", "game:\n  exe: /usr/bin/x\n");
    Prefix(home / ".PlayOnLinux/wineprefix/Nebulark"); // already made, names it once

    const WinePrefixList list = ListWinePrefixes(places);
    EXPECT_EQ(list.Prefixes, expected);
    EXPECT_TRUE(list.Problems.empty());
}

TEST_F(PrefixTree, FollowsTheXdgFoldersWhereTheProgramsDo)
{
    places.DataHome = root / "data";
    places.ConfigHome = root / "config";
    Prefix(home / ".local/share/Steam/steamapps/compatdata/1/pfx");
    Prefix(home / ".local/share/bottles/bottles/Default");
    const std::vector<std::filesystem::path> expected = {
        Prefix(root / "data/Steam/steamapps/compatdata/2/pfx"),
        Prefix(disk / "from-config"),
        Prefix(disk / "from-data"),
        Prefix(root / "data/bottles/bottles/Default"),
    };
    WriteTree(root / "config/lutris/games/a.yml",
              "game:\n  prefix: \"" + (disk / "from-config").string() + "\"\n");
    WriteTree(root / "data/lutris/games/b.yml",
              "game:\n  prefix: " + (disk / "from-data").string() + "  # moved\n");
    EXPECT_EQ(Listed(), expected);
}

TEST_F(PrefixTree, DamagedOrUnreadableFilesAreNamedAndTheSearchGoesOn)
{
    const auto steam = home / ".local/share/Steam";
    const std::vector<std::filesystem::path> expected = {
        Prefix(steam / "steamapps/compatdata/1/pfx"),
        Prefix(home / "Games/alpha"),
        Prefix(home / ".PlayOnLinux/wineprefix/p"),
    };
    WriteTree(steam / "steamapps/libraryfolders.vdf", test::FixtureText("steam/unclosed-text.vdf"));
    std::filesystem::create_directories(home / ".config/lutris/games/folder.yml");
    WriteTree(home / ".config/lutris/games/quote.yml",
              test::FixtureText("lutris/unclosed-single-quote.yml"));

    const WinePrefixList list = ListWinePrefixes(places);
    EXPECT_EQ(Folders(list), expected);
    ASSERT_EQ(list.Problems.size(), 3u);
    EXPECT_EQ(list.Problems[0].File, steam / "steamapps/libraryfolders.vdf");
    EXPECT_EQ(list.Problems[0].Reason, "is damaged in line 5: a text has no closing quote");
    EXPECT_EQ(list.Problems[1].File, home / ".config/lutris/games/folder.yml");
    EXPECT_EQ(list.Problems[1].Reason, "cannot be read: Is a directory");
    EXPECT_EQ(list.Problems[2].File, home / ".config/lutris/games/quote.yml");
    EXPECT_EQ(list.Problems[2].Reason, "is damaged in line 2: prefix: has no closing quote");
}

// A library file nested far deeper than Steam ever writes one (it needs three levels) must not
// take the editor down: it is passed over with its reason, and the search goes on.
TEST_F(PrefixTree, ALibraryFileNestedTooDeepIsPassedOver)
{
    const auto steam = home / ".local/share/Steam";
    const std::vector<std::filesystem::path> expected = {
        Prefix(steam / "steamapps/compatdata/1/pfx"),
        Prefix(home / ".PlayOnLinux/wineprefix/p"),
    };
    std::string nested;
    for (int level = 0; level < 40000; ++level)
        nested += "\"k\" {";
    nested += std::string(40000, '}');
    WriteTree(steam / "steamapps/libraryfolders.vdf", "\"libraryfolders\"\n{\n" + nested + "\n}\n");

    const WinePrefixList list = ListWinePrefixes(places);
    EXPECT_EQ(Folders(list), expected);
    ASSERT_EQ(list.Problems.size(), 1u);
    EXPECT_EQ(list.Problems[0].File, steam / "steamapps/libraryfolders.vdf");
    EXPECT_EQ(list.Problems[0].Reason,
              "is damaged in line 3: its blocks are nested more than 32 deep");
}

#endif

TEST_F(PrefixTree, AnEmptyHomeHasNoPrefixes)
{
    EXPECT_EQ(Listed(), std::vector<std::filesystem::path>{});
    EXPECT_EQ(ListWinePrefixes({}).Prefixes, std::vector<FoundPrefix>{});
}

} // namespace
} // namespace nb
