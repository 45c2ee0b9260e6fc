/*
 * Gathers candidate folders in order of preference and returns the first that exists, or the home
 * folder.
 */
#include "savegame/SaveDialogFolder.h"

#include "core/EditorError.h"
#include "game/GameLocator.h"

#include <vector>

namespace nb {

std::filesystem::path SaveDialogFolder(const std::filesystem::path& lastChosenSave,
                                       const UserPlaces& places, EditorView& view)
{
    std::vector<std::filesystem::path> candidates;
    // A bare file name has an empty parent path, which the loop below skips.
    if (!lastChosenSave.empty())
        candidates.push_back(lastChosenSave.parent_path());
    try {
        const GameLocation game = LocateGameWhileBusy(places, view);
        if (game.Found()) {
            candidates.push_back(game.File("\\Saves"));
            candidates.push_back(game.File(""));
        }
    } catch (const EditorError&) {
        // Only a starting point: the other candidates do.
    }
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ignored;
        // With the error_code overload, a folder that cannot be queried counts as missing instead
        // of throwing.
        if (!folder.empty() && std::filesystem::is_directory(folder, ignored))
            return folder;
    }
    return places.Home;
}

} // namespace nb
