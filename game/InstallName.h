#pragma once

#include "game/GameLocation.h"

#include <filesystem>
#include <string>

namespace nb {

// Which install of the game a found location is, in the player's words: "the Steam library
// ~/.steam/steam (app 2420110)", "the Lutris game \"nebulark\"", "the Bottles bottle
// \"Games\"", "the Wine prefix ~/.wine"; paths as ShownPath shows them. "" on Windows, where
// the game is not in a prefix.
std::string InstallName(const GameLocation& location, const std::filesystem::path& home);

} // namespace nb
