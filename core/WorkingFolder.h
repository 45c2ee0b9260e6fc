#pragma once

#include <filesystem>

namespace nb {

// The folder of the editor's working files (EditorCostumes.ini, decompiled.ini,
// decompiled2.ini). The one place that decides it: the program folder when this user may
// write to it, as players of the game know it; otherwise, as for an installed program, a
// folder of the user's own below dataHome ("nebulark-character-editor", on Windows
// "Nebulark Character Editor"). With no dataHome known it stays the program folder.
std::filesystem::path ChooseWorkingFolder(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& dataHome);

} // namespace nb
