#pragma once

#include "platform/PrefixOwner.h"
#include "platform/SearchProblem.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <vector>

namespace nb {

// A prefix folder and the program that runs it, as the place it was found in tells.
struct FoundPrefix
{
    std::filesystem::path Folder;
    PrefixOwner Owner{};

    bool operator==(const FoundPrefix&) const = default;
};

struct WinePrefixList
{
    std::vector<FoundPrefix> Prefixes;   // existing folders, each once, in search order
    std::vector<SearchProblem> Problems; // damaged or unreadable configuration files
};

// The Wine prefixes a Linux player has, in the order the editor looks for the game in them:
// 1. ~/.wine;
// 2. Steam's Proton prefixes, steamapps/compatdata/*/pfx, under each of SteamFolders
//    (~/.steam/steam, DataHome/Steam, the Flatpak Steam's folders), and under every library
//    folder that the file steamapps/libraryfolders.vdf of one of those lists (see
//    LibraryFoldersOfVdf); owned by Steam (the Flatpak's when found through its folder), named
//    by the compatdata folder;
// 3. Lutris: the prefix: (see PrefixOfLutrisGame) of each game file
//    ConfigHome/lutris/games/*.yml and DataHome/lutris/games/*.yml, owned by Lutris and named
//    by the game's slug (see LutrisSlugOfGameFile), then ~/Games/*;
// 4. Bottles: DataHome/bottles/bottles/* and the same folder of its Flatpak, named by the
//    bottle's folder;
// 5. PlayOnLinux: ~/.PlayOnLinux/wineprefix/*.
// Prefixes of no launcher above are run with wine. Folders below one place come in name order.
// A folder reached twice (through a link, or named by two places) counts once, where it first
// came, with the owner of that place. Only reads folders and the configuration
// files named above; a damaged or unreadable one is skipped and named in Problems. Never throws.
WinePrefixList ListWinePrefixes(const UserPlaces& places);

} // namespace nb
