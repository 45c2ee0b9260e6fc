#pragma once

#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>

namespace nb {

// What Add to Steam and Remove from Steam act on.
struct SteamRequest
{
    UserPlaces Places;                   // where the player's Steam folders are
    std::filesystem::path ProgramFolder; // the running editor's: its launch and its pictures
    std::filesystem::path FlatpakPrefix = "/app"; // where a Flatpak's files lie (EditorLaunchOf)
};

// What a command did, for the player to read. Done is false when it was refused (no Steam
// user found, Steam running) and nothing was written.
struct SteamOutcome
{
    bool Done = false;
    std::string Message;
};

// Adds the editor's entry to the list of games of every Steam user (see ListSteamUsers): the
// entry starts the editor as it is installed (EditorLaunchOf) with --game-mode; an entry of the
// editor's already there is updated, every other entry kept byte for byte (MergeSteamShortcut),
// and a user without config/shortcuts.vdf gets a new one. The pictures of the program folder's
// steam-artwork/ go into config/grid/ named by the entry's id. Each file that changes is
// replaced safely after a dated backup of what it held (KeepDatedBackup); a file that would not
// change is left alone. The message names every file written and its backup.
// Refused, nothing written, while a Steam of those folders runs (it writes the list when it
// exits, undoing the change). Throws EditorError, nothing written, when a user's list cannot be
// read or is not a binary key-value file holding a "shortcuts" map, or when a shipped picture
// is missing; and when a file cannot be written (files already replaced for earlier users stay,
// each whole).
SteamOutcome AddToSteam(const SteamRequest& request);

// Takes the editor's entries (IsSteamShortcutOf) out of every user's list the same way, with
// their pictures; a picture that is not the one the editor put there is kept as a dated backup
// first. A user whose list holds no such entry is left alone. Refused and throws as AddToSteam.
SteamOutcome RemoveFromSteam(const SteamRequest& request);

} // namespace nb
