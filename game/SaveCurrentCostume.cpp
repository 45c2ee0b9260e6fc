#include "game/SaveCurrentCostume.h"

namespace nb {

void SaveCurrentCostume(const EditorState& state, GameInstallation& game,
                        const std::function<void()>& saveToSaveGame)
{
    if (state.SaveMode == SaveFileMode) {
        if (saveToSaveGame)
            saveToSaveGame();
    } else if (state.SaveMode == CostumesMode) {
        game.SaveToGameCostumes();
    }
}

} // namespace nb
