#pragma once

#include "game/GameLocation.h"
#include "platform/Process.h"

namespace nb {

// Starts the game that the location found and returns at once (see StartDetached): through the
// launcher that runs its prefix (see LauncherStartOf), else, or when that launcher cannot be
// started (not on PATH), by the game's own start (see GameLocation::GameStart: wine in the
// prefix, on Windows the program itself).
// Throws EditorError 'Cannot start the game "<program>". <reason>' when the game's own start
// fails, and when the launcher failed before it, one that names both:
// 'Cannot start the game "<program>" through Steam (steam: <reason>), nor with wine (<reason>).'
// Throws what LauncherStartOf throws, before anything is started.
DetachedProgram StartGameProgram(const GameLocation& location);

} // namespace nb
