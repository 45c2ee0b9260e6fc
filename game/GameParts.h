#pragma once

#include "core/PartPicture.h"
#include "game/GameLocation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nb {

// The parts of one kind that the story characters wear in the editor's costume file and, when
// the last lookup found the game, in the game's costume file, and that no catalogue offers (a
// mod's, a friend's look's): each once, in the order found, the editor's file first, each file
// in the Character menu's order. The pickers offer them after their catalogue's pages. A file
// that is missing, or no regular file, holds none; throws EditorError when one exists but
// cannot be read.
std::vector<std::string> PartsFromTheGame(PartKind kind,
                                          const std::filesystem::path& editorCostumes,
                                          const GameLocation& lastLookup);

} // namespace nb
