#pragma once

#include <string>

namespace nb {

// The program that runs a Wine prefix for the player, as the place the prefix was found in
// tells: the game in it is best started the way the player starts it.
enum class PrefixLauncher {
    Wine,           // a plain prefix, run with wine
    Steam,          // a Proton prefix of Steam: <library>/steamapps/compatdata/<app id>/pfx
    FlatpakSteam,   // the same, of the Flatpak Steam
    Lutris,         // the prefix: of a Lutris game file
    Bottles,        // a bottle of Bottles
    FlatpakBottles, // the same, of the Flatpak Bottles
};

struct PrefixOwner
{
    PrefixLauncher Launcher = PrefixLauncher::Wine;
    // What the launcher knows the prefix by, as found, not yet checked: Steam's compatdata
    // folder name (the app id), the Lutris game's slug, the bottle's name. Empty for Wine.
    std::string Name{};

    bool operator==(const PrefixOwner&) const = default;
};

} // namespace nb
