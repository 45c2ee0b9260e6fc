#pragma once

#include <filesystem>

namespace nb {

// The Wine prefix that holds the game off Windows, as Wine itself chooses it: WINEPREFIX (a
// relative one taken from the current folder), else ".wine" in the user's home folder (HOME,
// else the user database).
// Empty on Windows and when no home folder is known. It reads the process environment, so the
// program calls it once at start and hands the result to whatever needs the game.
std::filesystem::path WinePrefixFromEnvironment();

} // namespace nb
