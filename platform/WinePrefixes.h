#pragma once

#include "platform/SearchProblem.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <vector>

namespace nb {

struct WinePrefixList
{
    std::vector<std::filesystem::path> Prefixes; // existing folders, each once, in search order
    std::vector<SearchProblem> Problems;         // damaged or unreadable configuration files
};

// The Wine prefixes a Linux player has, in the order the editor looks for the game in them:
// 1. ~/.wine;
// 2. Steam's Proton prefixes, steamapps/compatdata/*/pfx, under ~/.steam/steam, DataHome/Steam,
//    the Flatpak Steam folder, and under every library folder that the file
//    steamapps/libraryfolders.vdf of one of those lists (see LibraryFoldersOfVdf);
// 3. Lutris: the prefix: (see PrefixOfLutrisGame) of each game file
//    ConfigHome/lutris/games/*.yml and DataHome/lutris/games/*.yml, then ~/Games/*;
// 4. Bottles: DataHome/bottles/bottles/* and the same folder of its Flatpak;
// 5. PlayOnLinux: ~/.PlayOnLinux/wineprefix/*.
// Folders below one place come in name order. A folder reached twice (through a link, or named
// by two places) counts once, where it first came. Only reads folders and the configuration
// files named above; a damaged or unreadable one is skipped and named in Problems. Never throws.
WinePrefixList ListWinePrefixes(const UserPlaces& places);

} // namespace nb
