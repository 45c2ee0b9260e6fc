#pragma once

#include "core/Editor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// Why a save in costumes mode must not run, as the message the user reads, or nothing when it
// may. It refuses when
// - a part of the current character was not set by its costume load and has not been picked
//   since: the previous character's part, or an empty nickname, would be saved;
// - the editor's costume file is missing or lacks any of the seven character sections: the
//   game's costume file, rendered from it, would lose the costumes it lacks.
// Throws EditorError when the editor's costume file exists but cannot be read.
std::optional<std::string> CostumeSaveRefusal(const Editor& editor);

// The second half of CostumeSaveRefusal alone: why the editor's costume file must not be
// written into, for commands that write parts they bring along (applying looks).
std::optional<std::string> EditorCostumesRefusal(const Editor& editor);

// Why the game's costume file must not become `rendered` (the rendering of the editor's costume
// file as the save would write it), or nothing when it may: it would lose sections that the
// shipped costume file `shipped` holds, as a damaged or cut editor's costume file lacks them
// (nothing: no shipped file to compare with). The message names the sections lost (the first
// few, then how many more) and says how to get them back. Sections that only the game's file
// holds (a mod's) are no reason: the save takes them along (TakeSectionsOf).
std::optional<std::string> LostSectionsRefusal(const Editor& editor, std::string_view rendered,
                                               std::optional<std::string_view> shipped);

// What a Done message adds for the sections a command took from the game's costume file into
// the editor's, named as SectionsLost names them; "" when there were none.
std::string KeptSectionsNote(const std::vector<std::string>& kept);

// The list of a message: one entry a line, each after a line break, the first few, then how
// many more.
std::string MessageList(const std::vector<std::string>& entries);

} // namespace nb
