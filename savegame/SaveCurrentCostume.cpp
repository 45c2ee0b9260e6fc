/*
 * Carries out a save according to state.SaveMode, and describes in words what such a save would
 * write or which saved game is being edited. SaveCurrentCostume acts, while SaveTarget and
 * EditedSave only build text from the same mode and chosen save, so a change to the mode handling
 * must be made in all of them.
 */
#include "savegame/SaveCurrentCostume.h"

#include "core/EditorError.h"
#include "game/GameFolder.h"
#include "game/GameLocator.h"
#include "game/InstallName.h"
#include "platform/HostPath.h"

namespace nb {

void SaveCurrentCostume(const EditorState& state, EditorView& view, GameInstallation& game,
                        GamePlay& play, SaveGameSession& saveGame)
{
    if (state.SaveMode == SaveFileMode) {
        // The conditions run in this order so that the player is asked only when a decoded save is
        // ready and the game runs. Declining returns before anything is written; with no save
        // ready, SaveToSaveGame is called without a question.
        if (saveGame.DecodeReady() && play.RunsNow() &&
            !view.AskToContinue("Nebulark is running. It may write \"" +
                                ShownPath(Utf8Path(saveGame.ChosenSave()), game.Places().Home) +
                                "\" again when it next saves, and that would undo this change. "
                                "Save " +
                                state.CharacterName + " into it anyway?"))
            return;
        saveGame.SaveToSaveGame();
    } else if (state.SaveMode == CostumesMode) {
        game.SaveToGameCostumes();
    }
}

std::string EditedSave(const EditorState& state, const SaveGameSession& saveGame,
                       const std::filesystem::path& home)
{
    if (state.SaveMode != SaveFileMode || saveGame.ChosenSave().empty())
        return "";
    return "Editing the saved game " + ShownPath(Utf8Path(saveGame.ChosenSave()), home);
}

std::string SaveTarget(const EditorState& state, const GameInstallation& game,
                       const SaveGameSession& saveGame)
{
    const std::filesystem::path& home = game.Places().Home;
    if (state.SaveMode == SaveFileMode) {
        const std::string& chosen = saveGame.ChosenSave();
        if (chosen.empty())
            return "Save " + state.CharacterName +
                   " writes the saved game chosen with Options > Save to a savegame";
        return "Save " + state.CharacterName + " writes the saved game " +
               ShownPath(Utf8Path(chosen), home);
    }
    if (state.SaveMode != CostumesMode)
        return "Save writes nothing in this mode";
    // Reuses the last lookup if it found the game; a fresh result stays in this local. LocateGame
    // is outside the try below, so what it throws reaches the caller.
    const GameLocation location =
        game.LastLookup().Found() ? game.LastLookup() : LocateGame(game.Places());
    if (!location.Found())
        return "Save writes the game's costume file, but the game was not found";
    // An EditorError while naming the install or its costume file becomes part of the returned
    // text.
    try {
        const std::string install = InstallName(location, home);
        return "Save writes " + ShownPath(location.File(GameCostumesName), home) +
               (install.empty() ? "" : ", the costume file of " + install);
    } catch (const EditorError& error) {
        return "Save writes the game's costume file, which cannot be reached: " +
               std::string(error.what());
    }
}

} // namespace nb
