#pragma once

#include "platform/PrefixOwner.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <vector>

namespace nb {

// A folder Steam may be installed in, and which Steam it is.
struct SteamFolder
{
    std::filesystem::path Folder;
    PrefixLauncher Steam = PrefixLauncher::Steam; // Steam or FlatpakSteam

    bool operator==(const SteamFolder&) const = default;
};

// The folders a Linux player's Steam lives in, in the order the editor looks at them, whether
// they exist or not: ~/.steam/steam, DataHome/Steam, then the Flatpak Steam's
// ~/.var/app/com.valvesoftware.Steam/.local/share/Steam and .../data/Steam. Two of them are
// often one folder through a link; callers that visit each once compare canonical paths.
std::vector<SteamFolder> SteamFolders(const UserPlaces& places);

} // namespace nb
