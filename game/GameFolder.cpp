#include "game/GameFolder.h"

#include "core/EditorError.h"
#include "platform/GamePath.h"
#include "platform/Registry.h"
#include "platform/SystemError.h"

#include <system_error>

namespace nb {

std::optional<std::string> ReadGameFolder(const std::filesystem::path& winePrefix)
{
    RegistryText answer;
    try {
        answer = ReadMachineText(winePrefix, GameRegistryKey, GameFolderValue);
    } catch (const std::system_error& error) {
        throw EditorError("Cannot read the registry value '" + std::string(GameFolderValue) +
                          "'. " + SystemErrorText(error.code()));
    }
    switch (answer.Status) {
    case RegistryStatus::KeyMissing:
        return std::nullopt;
    case RegistryStatus::NotText:
        throw EditorError("Invalid data type for '" + std::string(GameFolderValue) + "'");
    case RegistryStatus::ValueMissing:
    case RegistryStatus::Text:
        break;
    }
    return answer.Text;
}

std::string JoinGamePath(std::string_view gameFolder, std::string_view gameName)
{
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    std::string joined(gameFolder);
    if (!gameName.empty() && isSeparator(gameName.front())) {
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
