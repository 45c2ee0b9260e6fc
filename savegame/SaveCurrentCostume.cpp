#include "savegame/SaveCurrentCostume.h"

namespace nb {

void SaveCurrentCostume(const EditorState& state, GameInstallation& game, SaveGameSession& saveGame)
{
    if (state.SaveMode == SaveFileMode)
        saveGame.SaveToSaveGame();
    else if (state.SaveMode == CostumesMode)
        game.SaveToGameCostumes();
}

} // namespace nb
