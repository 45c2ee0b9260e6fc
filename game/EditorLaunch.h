#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor's name for Steam.
inline constexpr std::string_view EditorAppName = "Nebulark Character Editor";

// How a launcher starts the editor as it is installed, as the command line Steam runs.
struct EditorLaunch
{
    std::filesystem::path Program;
    std::string Arguments;    // before the editor's own options
    std::string FlatpakAppId; // the Flatpak it runs; empty: none
};

// How the editor whose program folder this is was installed, from where that folder lies (it
// is <prefix>/lib/nebulark-character-editor/ for each install):
// - a Flatpak's: the prefix is flatpakPrefix (/app in the sandbox): `flatpak run` of the
//   editor's desktop id, which is its Flatpak's;
// - the portable build's: its start script <prefix>/nebulark-character-editor;
// - the Debian package's (or cmake --install): the command <prefix>/bin/nebulark-character-editor;
// - anything else (a build tree): the executable in the program folder itself.
// Only looks at the files named.
EditorLaunch EditorLaunchOf(const std::filesystem::path& programFolder,
                            const std::filesystem::path& flatpakPrefix = "/app");

} // namespace nb
