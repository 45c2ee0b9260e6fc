#pragma once

#include "core/EditorView.h"
#include "platform/UserPlaces.h"

#include <filesystem>

namespace nb {

// The folder the open-file dialog for saved games starts in, the first of these that is a
// folder: the folder of lastChosenSave (the save chosen last in this run; empty before any),
// the game folder's "Saves" folder (its name matched as the game matches names), the game
// folder, places.Home. places.Home when none is. The game is looked up afresh where places
// say, off the window's thread while view keeps painting (see LocateGameWhileBusy); a registry
// or path that cannot be read counts as no game, so that the dialog opens all the same.
std::filesystem::path SaveDialogFolder(const std::filesystem::path& lastChosenSave,
                                       const UserPlaces& places, EditorView& view);

} // namespace nb
