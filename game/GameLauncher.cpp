#include "game/GameLauncher.h"

#include "core/EditorError.h"
#include "game/GameFolder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace nb {
namespace {

// Steam gives a non-Steam shortcut an app id with the top bit set, and starts it by a 64-bit
// game id: that app id above, the shortcut's type below.
constexpr std::uint64_t FirstShortcutAppId = 0x80000000u;
constexpr std::uint64_t ShortcutGameIdType = 0x02000000u;

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// The id steam://rungameid/ expects for the prefix of compatdata/<folder>.
std::string SteamGameId(const std::string& folder, const std::string& launcherName)
{
    // Only the way Steam writes an app id names one: "0123" is a folder made by someone else,
    // and read as 123 it would start another game.
    std::uint32_t appId = 0;
    const char* end = folder.data() + folder.size();
    const auto [stop, error] = std::from_chars(folder.data(), end, appId);
    if (folder.empty() || error != std::errc() || stop != end || appId == 0 ||
        folder.front() == '0')
        throw EditorError("Cannot start the game through " + launcherName + ": the folder " +
                          Quoted(folder) + " of its prefix is not a Steam app id.");
    if (appId < FirstShortcutAppId)
        return std::to_string(appId);
    return std::to_string((std::uint64_t{appId} << 32) | ShortcutGameIdType);
}

// A name from the player's files, checked before it becomes an argument of a launcher.
const std::string& CheckedName(const std::string& name, const std::string& launcherName,
                               const std::string& what)
{
    std::string problem;
    if (name.starts_with('-'))
        problem = "begins with \"-\" and would be read as an option";
    else if (name.find_first_of("/\\") != std::string::npos)
        problem = "holds a path separator";
    else if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        problem = "holds a control character";
    if (!problem.empty())
        throw EditorError("Cannot start the game through " + launcherName + ": the " + what + " " +
                          Quoted(name) + " " + problem + ".");
    return name;
}

// A slug as Lutris makes one: lower-case letters, digits and "-". Anything else did not come
// from Lutris, and would change the meaning of the lutris: URL it goes into.
const std::string& CheckedSlug(const std::string& slug)
{
    const std::string& checked = CheckedName(slug, "Lutris", "game name");
    if (checked.empty() || !std::ranges::all_of(checked, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        }))
        throw EditorError("Cannot start the game through Lutris: the game name " + Quoted(slug) +
                          " is not one Lutris gives a game (lower-case letters, digits and "
                          "\"-\").");
    return checked;
}

// A launcher runs the game where it keeps it: the editor's own folder will do for it.
ProgramLaunch Launcher(std::string program, std::vector<std::string> arguments)
{
    return {.Program = std::move(program),
            .Arguments = std::move(arguments),
            .WorkingDirectory = {},
            .WinePrefix = {}};
}

ProgramLaunch ThroughFlatpak(std::vector<std::string> runArguments)
{
    runArguments.insert(runArguments.begin(), "run");
    return Launcher("flatpak", std::move(runArguments));
}

} // namespace

std::optional<LauncherStart> LauncherStartOf(const GameLocation& location)
{
    const std::string& name = location.Owner.Name;
    switch (location.Owner.Launcher) {
    case PrefixLauncher::Wine:
        return std::nullopt;
    case PrefixLauncher::Steam: {
        const std::string url = "steam://rungameid/" + SteamGameId(name, "Steam");
        return LauncherStart{"Steam", Launcher("steam", {url})};
    }
    case PrefixLauncher::FlatpakSteam: {
        const std::string launcher = "the Flatpak Steam";
        const std::string url = "steam://rungameid/" + SteamGameId(name, launcher);
        return LauncherStart{launcher, ThroughFlatpak({"com.valvesoftware.Steam", url})};
    }
    case PrefixLauncher::Lutris: {
        const std::string url = "lutris:rungame/" + CheckedSlug(name);
        return LauncherStart{"Lutris", Launcher("lutris", {url})};
    }
    case PrefixLauncher::Bottles: {
        const std::string& bottle = CheckedName(name, "Bottles", "bottle name");
        return LauncherStart{"Bottles",
                             Launcher("bottles-cli", {"run", "-b", bottle, "-e",
                                                      location.File(GameExecutableName).string()})};
    }
    case PrefixLauncher::FlatpakBottles: {
        const std::string launcher = "the Flatpak Bottles";
        const std::string& bottle = CheckedName(name, launcher, "bottle name");
        return LauncherStart{
            launcher,
            ThroughFlatpak({"--command=bottles-cli", "com.usebottles.bottles", "run", "-b", bottle,
                            "-e", location.File(GameExecutableName).string()})};
    }
    }
    return std::nullopt;
}

} // namespace nb
