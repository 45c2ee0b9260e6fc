/*
 * Joins the game folder and a file name into one game path and maps it to a host path, reporting
 * an unusable path as EditorError.
 */
#include "game/GameFolder.h"

#include "core/EditorError.h"
#include "platform/GamePath.h"

namespace nb {

std::string JoinGamePath(std::string_view gameFolder, std::string_view gameName)
{
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    std::string joined(gameFolder);
    if (!gameName.empty() && isSeparator(gameName.front())) {
        // Repeated trailing separators all go, since the name brings its own; a name without a
        // leading one is appended as it is.
        while (joined.size() > 1 && isSeparator(joined.back()))
            joined.pop_back();
    }
    return joined + std::string(gameName);
}

std::filesystem::path GameFile(const std::filesystem::path& winePrefix, std::string_view gameFolder,
                               std::string_view gameName)
{
    const std::string gamePath = JoinGamePath(gameFolder, gameName);
    try {
        return GameHostPath(winePrefix, gamePath);
    } catch (const GamePathError& error) {
        throw EditorError("Cannot use the game file \"" + gamePath + "\". " + error.what());
    }
}

} // namespace nb
