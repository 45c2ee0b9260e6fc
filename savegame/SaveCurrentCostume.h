#pragma once

#include "core/EditorState.h"
#include "game/GameInstallation.h"
#include "savegame/SaveGameSession.h"

namespace nb {

// What the Save button and the Save label run: in "Costumes" mode game.SaveToGameCostumes(),
// in "SaveFile" mode saveGame.SaveToSaveGame(), in any other mode nothing. Throws what the
// save it runs throws.
void SaveCurrentCostume(const EditorState& state, GameInstallation& game,
                        SaveGameSession& saveGame);

} // namespace nb
