#pragma once

#include "core/EditorView.h"
#include "platform/UserPlaces.h"
#include "platform/WinePrefixes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nb {

// Where the game was found, or where it was looked for.
struct GameLookup
{
    std::optional<std::string> Folder;         // AppPath exactly as stored; nothing: not found
    std::filesystem::path WinePrefix;          // the prefix that holds it (empty on Windows)
    bool PrefixChosen = false;                 // WINEPREFIX chose the one prefix looked in
    std::vector<std::filesystem::path> Looked; // the prefixes looked in, in order
    std::vector<SearchProblem> Problems;       // files that could not be used
};

// Looks the game up afresh, reading nothing but registry and configuration files and changing
// nothing.
// - On Windows: the registry; found when AppPath is not empty.
// - With places.WinePrefix: that prefix alone; found when the game's key there has an AppPath
//   that is not empty.
// - Otherwise each prefix of ListWinePrefixes in turn; found in the first one whose key has an
//   AppPath naming a folder that holds the game: the costume file's folder DATA\CHARACTERS or
//   the program exe\Nebulark.exe, names matched as Wine matches them. A prefix whose files are
//   damaged, unreadable or hold an AppPath that is no text, names no folder or a folder without
//   the game is passed over and named in Problems (emptied once the game is found).
// Throws EditorError "Invalid data type for 'AppPath'" when the one registry looked in holds
// an AppPath that is no text, and EditorError with the system's reason when the Windows
// registry cannot be read.
GameLookup LocateGame(const UserPlaces& places);

// LocateGame off the window's thread: with thousands of prefixes, or a huge registry, a lookup
// takes seconds, and the window keeps painting and shows that it is busy meanwhile (see
// RunWhileBusy). Every command that looks the game up goes through here. Throws what
// LocateGame throws.
GameLookup LocateGameWhileBusy(const UserPlaces& places, EditorView& view);

// What the not-found messages add below their first line off Windows: where the editor looked
// (paths shortened with "~"), the files it could not use and how WINEPREFIX chooses a prefix.
// Empty on Windows. Starts with a line break.
std::string DescribeSearch(const GameLookup& lookup, const std::filesystem::path& home);

} // namespace nb
