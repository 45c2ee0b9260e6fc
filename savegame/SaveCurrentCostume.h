#pragma once

#include "core/EditorState.h"
#include "game/GameInstallation.h"
#include "game/GamePlay.h"
#include "savegame/SaveGameSession.h"

#include <filesystem>
#include <string>

namespace nb {

// What the Save button and the Save label run: in "Costumes" mode game.SaveToGameCostumes(),
// in "SaveFile" mode saveGame.SaveToSaveGame(), in any other mode nothing. A save read and
// ready is written into only after the view's Continue while Nebulark runs (see
// GamePlay::RunsNow): the game may write that save again. Throws what the save it
// runs throws.
void SaveCurrentCostume(const EditorState& state, EditorView& view, GameInstallation& game,
                        GamePlay& play, SaveGameSession& saveGame);

// Which file a Save would write now, for the Save button's tooltip: in "SaveFile" mode the
// chosen save; in "Costumes" mode the game's costume file where the last lookup found the
// game, or, when it did not, where a lookup finds it now, and which install that is (see
// InstallName). Changes nothing: the lookup is not
// stored. Paths are shown as ShownPath shows them. Throws what LocateGame throws.
std::string SaveTarget(const EditorState& state, const GameInstallation& game,
                       const SaveGameSession& saveGame);

// The save being edited, for the About window: "Editing the saved game ~/…/Quick save.nb" in
// "SaveFile" mode once a save is chosen, else "". Paths as ShownPath shows them.
std::string EditedSave(const EditorState& state, const SaveGameSession& saveGame,
                       const std::filesystem::path& home);

} // namespace nb
