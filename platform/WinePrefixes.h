#pragma once

#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nb {

// A file the search could not use, and why ("cannot be read: Permission denied").
struct SearchProblem
{
    std::filesystem::path File;
    std::string Reason;
};

struct WinePrefixList
{
    std::vector<std::filesystem::path> Prefixes; // existing folders, each once, in search order
    std::vector<SearchProblem> Problems;         // damaged or unreadable configuration files
};

// The Wine prefixes a Linux player has, in the order the editor looks for the game in them:
// 1. ~/.wine;
// 2. Steam's Proton prefixes, steamapps/compatdata/*/pfx, under ~/.steam/steam, DataHome/Steam,
//    the Flatpak Steam folder, and under every library folder that the file
//    steamapps/libraryfolders.vdf of one of those lists;
// 3. Lutris: the prefix: of each game file ConfigHome/lutris/games/*.yml and
//    DataHome/lutris/games/*.yml, then ~/Games/*;
// 4. Bottles: DataHome/bottles/bottles/* and the same folder of its Flatpak;
// 5. PlayOnLinux: ~/.PlayOnLinux/wineprefix/*.
// Folders below one place come in name order. A folder reached twice (through a link, or named
// by two places) counts once, where it first came. Only reads folders and the configuration
// files named above; a damaged or unreadable one is skipped and named in Problems. Never throws.
WinePrefixList ListWinePrefixes(const UserPlaces& places);

// The library folders that the text of a libraryfolders.vdf names, in its order (both the
// file's current form, with a "path" in each library's block, and its older form, a path per
// numbered key). Throws std::runtime_error naming the line when the text is damaged.
std::vector<std::string> LibraryFoldersOfVdf(std::string_view text);

// The prefix: entry of a Lutris game file's game: section, unquoted, or "" when it has none.
// Throws std::runtime_error naming the line when the entry is damaged.
std::string PrefixOfLutrisGame(std::string_view text);

} // namespace nb
