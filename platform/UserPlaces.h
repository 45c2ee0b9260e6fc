#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// Where the user's own things are, as the environment says at the program's start. The program
// reads it once and hands it to whatever needs it; tests build their own.
struct UserPlaces
{
    // The Wine prefix chosen with WINEPREFIX (made absolute); empty: none chosen, so the game
    // is looked for in every prefix the user has. Always empty on Windows.
    std::filesystem::path WinePrefix;
    // The home folder: HOME, else the user database; on Windows USERPROFILE.
    std::filesystem::path Home;
    // The user's data folder: XDG_DATA_HOME, else ~/.local/share; on Windows %LOCALAPPDATA%.
    std::filesystem::path DataHome;
    // The user's configuration folder: XDG_CONFIG_HOME, else ~/.config. Empty on Windows.
    std::filesystem::path ConfigHome;
    // Windows: a key below HKEY_CURRENT_USER that tests name to stand in for
    // HKEY_LOCAL_MACHINE (see ReadMachineText); the program leaves it empty.
    std::filesystem::path MachineKeyStandIn{};
};

// Reads the places from the process environment. An XDG variable that is not an absolute path
// is ignored, as the XDG rules ask.
UserPlaces UserPlacesFromEnvironment();

// The name of a program's own folder below DataHome, as the system's programs name theirs:
// the title itself on Windows ("Nebulark Character Editor"), elsewhere in lower case with `-`
// for each blank ("nebulark-character-editor"). title is ASCII.
std::filesystem::path ProgramDataFolderName(std::string_view title);

// The text of a path for the user to read, with the home folder shortened to "~".
std::string ShortPathText(const std::filesystem::path& path, const std::filesystem::path& home);

} // namespace nb
