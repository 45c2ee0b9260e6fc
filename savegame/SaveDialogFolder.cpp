#include "savegame/SaveDialogFolder.h"

#include "core/EditorError.h"
#include "game/GameFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace nb {

std::filesystem::path SaveDialogFolder(const std::filesystem::path& lastChosenSave,
                                       const std::filesystem::path& winePrefix,
                                       const std::filesystem::path& homeFolder)
{
    std::vector<std::filesystem::path> candidates;
    if (!lastChosenSave.empty())
        candidates.push_back(lastChosenSave.parent_path());
    try {
        const std::optional<std::string> game = ReadGameFolder(winePrefix);
        if (game && !game->empty()) {
            candidates.push_back(GameFile(winePrefix, *game, "\\Saves"));
            candidates.push_back(GameFile(winePrefix, *game, ""));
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
