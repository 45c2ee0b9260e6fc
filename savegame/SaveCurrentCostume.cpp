#include "savegame/SaveCurrentCostume.h"

namespace nb {

void SaveCurrentCostume(const EditorState& state, EditorView& view, GameInstallation& game,
                        SaveGameSession& saveGame)
{
    if (state.SaveMode == SaveFileMode) {
        if (saveGame.DecodeReady() && game.GameRunsNow() &&
            !view.AskToContinue("Nebulark is running. It may write \"" + saveGame.ChosenSave() +
                                "\" again when it next saves, and that would undo this change. "
                                "Save " + state.CharacterName + " into it anyway?"))
            return;
        saveGame.SaveToSaveGame();
    } else if (state.SaveMode == CostumesMode) {
        game.SaveToGameCostumes();
    }
}

} // namespace nb
