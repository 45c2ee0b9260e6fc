#pragma once

#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nb {

// One Steam user of one Steam installation.
struct SteamUser
{
    std::filesystem::path Steam;  // the Steam folder, as SteamFolders names it
    std::string Id;               // the account id, the name of userdata/<id>
    std::filesystem::path Config; // userdata/<id>/config, which may not exist yet

    std::filesystem::path Shortcuts() const { return Config / "shortcuts.vdf"; }
    std::filesystem::path Grid() const { return Config / "grid"; }
};

struct SteamUserList
{
    std::vector<std::filesystem::path> Steams; // the Steam folders with users, each once
    std::vector<SteamUser> Users;              // by Steam folder, then by id
};

// The users of every Steam the player has (see SteamFolders): each folder userdata/<id> whose
// name is a number other than 0 (Steam's user before anyone signs in). A Steam folder reached
// twice through a link counts once, where it first came. Never throws.
SteamUserList ListSteamUsers(const UserPlaces& places);

} // namespace nb
