#pragma once

#include "core/Editor.h"

#include <optional>
#include <string>

namespace nb {

// Why a save in costumes mode must not run, as the message the user reads, or nothing when it
// may. It refuses when
// - a part of the current character was not set by its costume load and has not been picked
//   since: the previous character's part, or an empty nickname, would be saved;
// - the editor's costume file is missing or lacks any of the seven character sections: the
//   game's costume file, rendered from it, would lose the costumes it lacks.
// Throws EditorError when the editor's costume file exists but cannot be read.
std::optional<std::string> CostumeSaveRefusal(const Editor& editor);

} // namespace nb
