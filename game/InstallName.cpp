#include "game/InstallName.h"

#include "platform/HostPath.h"

namespace nb {
namespace {

// A Proton prefix is <library>/steamapps/compatdata/<app id>/pfx.
std::filesystem::path SteamLibrary(std::filesystem::path prefix)
{
    prefix = prefix.lexically_normal();
    if (!prefix.has_filename())
        prefix = prefix.parent_path();
    for (int up = 0; up < 4; ++up)
        prefix = prefix.parent_path();
    return prefix;
}

} // namespace

std::string InstallName(const GameLocation& location, const std::filesystem::path& home)
{
    if (location.WinePrefix.empty())
        return "";
    const std::string& name = location.Owner.Name;
    switch (location.Owner.Launcher) {
    case PrefixLauncher::Steam:
    case PrefixLauncher::FlatpakSteam:
        return std::string(location.Owner.Launcher == PrefixLauncher::FlatpakSteam
                               ? "the Flatpak Steam library "
                               : "the Steam library ") +
               ShownPath(SteamLibrary(location.WinePrefix), home) + " (app " + name + ")";
    case PrefixLauncher::Lutris:
        return "the Lutris game \"" + name + "\"";
    case PrefixLauncher::Bottles:
        return "the Bottles bottle \"" + name + "\"";
    case PrefixLauncher::FlatpakBottles:
        return "the Flatpak Bottles bottle \"" + name + "\"";
    case PrefixLauncher::Wine:
        break;
    }
    return "the Wine prefix " + ShownPath(location.WinePrefix, home);
}

} // namespace nb
