#include "savegame/SaveDialogFolder.h"

#include "core/EditorError.h"
#include "game/GameFolder.h"
#include "game/GameLocator.h"

#include <optional>
#include <string>
#include <vector>

namespace nb {

std::filesystem::path SaveDialogFolder(const std::filesystem::path& lastChosenSave,
                                       const UserPlaces& places,
                                       const std::filesystem::path& homeFolder, EditorView& view)
{
    std::vector<std::filesystem::path> candidates;
    if (!lastChosenSave.empty())
        candidates.push_back(lastChosenSave.parent_path());
    try {
        const GameLookup game = LocateGameWhileBusy(places, view);
        if (game.Folder) {
            candidates.push_back(GameFile(game.WinePrefix, *game.Folder, "\\Saves"));
            candidates.push_back(GameFile(game.WinePrefix, *game.Folder, ""));
        }
    } catch (const EditorError&) {
        // Only a starting point: the other candidates do.
    }
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ignored;
        if (!folder.empty() && std::filesystem::is_directory(folder, ignored))
            return folder;
    }
    return homeFolder;
}

} // namespace nb
