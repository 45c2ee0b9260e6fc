#pragma once

#include "game/CostumeSections.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Editor;

// The working file a saved game's backup is decoded into to show what Trent wears in it; apart
// from decompiled.ini, which holds the decode of the save chosen in saved-game mode.
inline constexpr std::string_view BackupDecodeName = "backupdecoded.ini";

// What Trent wears in a saved game, or why that cannot be shown.
struct SavedGameParts
{
    std::vector<CharacterParts> Parts; // Trent's head and body; empty when Problem says why
    std::string Problem;
};

// Decodes the save with the codec (see RunCodec, at most `bound`) into the working file
// BackupDecodeName, holding the editor lock, and reads the head and body of its [Player]
// section; the working file is removed afterwards. Never throws: a codec that fails, a lock
// another editor holds or a save without a [Player] section is told in Problem.
SavedGameParts ReadSavedGameParts(Editor& editor, const std::filesystem::path& save,
                                  std::chrono::milliseconds bound);

} // namespace nb
