#pragma once

namespace nb {

// The files the editor keeps backups of.
enum class BackedUpFile { GameCostumes, MultiplayerTemplate, SavedGame, EditorCostumes };

} // namespace nb
