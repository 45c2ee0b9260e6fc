#include "platform/SteamFolders.h"

namespace nb {

std::vector<SteamFolder> SteamFolders(const UserPlaces& places)
{
    std::vector<SteamFolder> folders;
    if (!places.Home.empty())
        folders.push_back({places.Home / ".steam" / "steam", PrefixLauncher::Steam});
    if (!places.DataHome.empty())
        folders.push_back({places.DataHome / "Steam", PrefixLauncher::Steam});
    if (!places.Home.empty()) {
        const std::filesystem::path flatpak =
            places.Home / ".var" / "app" / "com.valvesoftware.Steam";
        folders.push_back({flatpak / ".local" / "share" / "Steam", PrefixLauncher::FlatpakSteam});
        folders.push_back({flatpak / "data" / "Steam", PrefixLauncher::FlatpakSteam});
    }
    return folders;
}

} // namespace nb
