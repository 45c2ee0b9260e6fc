#pragma once

#include "game/GameLocation.h"
#include "platform/Process.h"

#include <optional>
#include <string>

namespace nb {

// The game started as the player starts it: through the launcher that runs its prefix.
struct LauncherStart
{
    std::string Name;     // the launcher as the player knows it: "Steam", "the Flatpak Steam", ...
    ProgramLaunch Launch; // its program by name (found on PATH) and its arguments
};

// The launcher's start of the game that the location found; nothing for a plain prefix (and on
// Windows, where the game's own start is used):
// - Steam: `steam steam://rungameid/<id>`, the Flatpak Steam: `flatpak run
//   com.valvesoftware.Steam steam://rungameid/<id>`. The id is the app id that names the
//   prefix's compatdata folder; for a non-Steam shortcut (app ids of 2^31 and above) it is the
//   game id Steam gives shortcuts, the app id in its upper 32 bits and 0x02000000 below.
// - Lutris: `lutris lutris:rungame/<slug>`.
// - Bottles: `bottles-cli run -b <bottle> -e <the game's program>`, the Flatpak Bottles:
//   `flatpak run --command=bottles-cli com.usebottles.bottles run -b ...`.
// Throws EditorError, naming the launcher and the name, when the name the launcher knows the
// prefix by is not safe to pass on: a Steam folder that is no app id as Steam writes it (digits
// only, no leading zero, at most 2^32 - 1); a slug or bottle name that begins with "-" (it
// would be read as an option); a slug that is not what Lutris makes (lower-case letters,
// digits and "-"); a bottle name that holds a path separator or a control character. Throws
// as GameLocation::File does. Only for a location that was found.
std::optional<LauncherStart> LauncherStartOf(const GameLocation& location);

} // namespace nb
