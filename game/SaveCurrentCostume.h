#pragma once

#include "core/EditorState.h"
#include "game/GameInstallation.h"

#include <functional>

namespace nb {

// What the Save button and the Save label run: in "Costumes" mode
// game.SaveToGameCostumes(), in "SaveFile" mode saveToSaveGame (the saved-game mode's own save,
// handed in by its owner so that this layer needs nothing of it), in any other mode nothing.
// Throws what the save it runs throws.
void SaveCurrentCostume(const EditorState& state, GameInstallation& game,
                        const std::function<void()>& saveToSaveGame);

} // namespace nb
