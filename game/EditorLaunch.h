#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor's name for Steam, and its desktop id, which is also its Flatpak's.
inline constexpr std::string_view EditorAppName = "Nebulark Character Editor";
inline constexpr std::string_view EditorAppId = "net.nebulark.CharacterEditor";

// How a launcher starts the editor as it is installed, as the command line Steam runs.
struct EditorLaunch
{
    std::filesystem::path Program;
    std::string Arguments;    // before the editor's own options
    std::string FlatpakAppId; // the Flatpak it runs; empty: none
};

// How the editor whose program folder this is was installed, from where that folder lies (it
// is <prefix>/lib/nebulark-character-editor/ for each install):
// - a Flatpak's: the prefix is flatpakPrefix (/app in the sandbox): `flatpak run` of the app id;
// - the portable build's: its start script <prefix>/nebulark-character-editor;
// - the Debian package's (or cmake --install): the command <prefix>/bin/nebulark-character-editor;
// - anything else (a build tree): the executable in the program folder itself.
// Only looks at the files named.
EditorLaunch EditorLaunchOf(const std::filesystem::path& programFolder,
                            const std::filesystem::path& flatpakPrefix = "/app");

} // namespace nb
