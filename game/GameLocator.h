#pragma once

#include "core/EditorView.h"
#include "game/GameLocation.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>

namespace nb {

// Looks the game up afresh in the registries that RegistriesToSearch(places) names, reading
// nothing but registry and configuration files and changing nothing.
// - One registry chosen for it (Windows' own, or the prefix WINEPREFIX chose): found when the
//   game's key there has an AppPath that is not empty; the folder is taken as stored.
// - A search through the user's Wine prefixes: found in the first one whose key has an AppPath
//   naming a folder that holds the game: the costume file's folder DATA\CHARACTERS or the
//   program exe\Nebulark.exe, names matched as Wine matches them. A prefix whose files are
//   damaged, unreadable or hold an AppPath that is no text, names no folder or a folder without
//   the game is passed over and named in Problems (emptied once the game is found).
// Looked and Problems name the Wine prefixes and their files; Windows' own registry is named in
// neither.
// Throws EditorError when the one registry chosen holds an AppPath that is no text, and with
// the system's reason when Windows' registry cannot be read.
GameLocation LocateGame(const UserPlaces& places);

// LocateGame off the window's thread: with thousands of prefixes, or a huge registry, a lookup
// takes seconds, and the window keeps painting and shows that it is busy meanwhile (see
// RunWhileBusy). Every command that looks the game up goes through here. Throws what
// LocateGame throws.
GameLocation LocateGameWhileBusy(const UserPlaces& places, EditorView& view);

// What the not-found messages add below their first line after a search through Wine prefixes
// or in the one WINEPREFIX chose: where the editor looked (paths shortened with "~"), the files
// it could not use and how WINEPREFIX chooses a prefix. Empty for Windows' own registry. Starts
// with a line break.
std::string DescribeSearch(const GameLocation& location, const std::filesystem::path& home);

} // namespace nb
