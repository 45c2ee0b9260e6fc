#pragma once

#include <string_view>

namespace nb {

// The files the editor ships in its program folder, named as Editor::ProgramFile takes them:
// the game's and the editor's costume files as shipped (what Restore puts back), and the
// multiplayer template that Install copies into the game.
inline constexpr std::string_view ShippedGameCostumesName = "OriginalInis\\Costumes.ini";
inline constexpr std::string_view ShippedEditorCostumesName = "OriginalInis\\EditorCostumes.ini";
inline constexpr std::string_view ShippedTemplateName = "mpnewcharacter.nb";

} // namespace nb
