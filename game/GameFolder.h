#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The game's installation record in HKEY_LOCAL_MACHINE, and the files the editor uses in the
// game folder, named as the game names them (appended to the folder with a leading `\`).
inline constexpr std::string_view GameRegistryKey =
    "SOFTWARE\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0";
inline constexpr std::string_view GameFolderValue = "AppPath";
inline constexpr std::string_view GameCostumesFolderName = "\\DATA\\CHARACTERS";
inline constexpr std::string_view GameCostumesName = "\\DATA\\CHARACTERS\\costumes.ini";
inline constexpr std::string_view GameTemplateName = "\\exe\\mpnewcharacter.nb";
inline constexpr std::string_view GameExecutableName = "\\exe\\Nebulark.exe";

// gameFolder + gameName with one separator between them however AppPath ends, so that a folder
// stored as "C:\Games\Nebulark\" gives "C:\Games\Nebulark\DATA\..." (the same file, and a
// path without doubled separators in messages). A lone root separator is kept.
std::string JoinGamePath(std::string_view gameFolder, std::string_view gameName);

// The host path of JoinGamePath(gameFolder, gameName) (see GameHostPath). Throws EditorError naming
// the path when it cannot name a file.
std::filesystem::path GameFile(const std::filesystem::path& winePrefix, std::string_view gameFolder,
                               std::string_view gameName);

} // namespace nb
