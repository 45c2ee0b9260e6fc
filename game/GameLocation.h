#pragma once

#include "platform/PrefixOwner.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SearchProblem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// Where the game is, as one lookup found it (see LocateGame), or where it was looked for.
// Every command asks for it afresh and takes the game's files and its start from it.
struct GameLocation
{
    std::optional<std::string> Folder;           // AppPath exactly as stored; nothing: not found
    std::filesystem::path WinePrefix;            // the prefix that holds it (empty on Windows)
    PrefixOwner Owner;                           // the program that runs that prefix
    RegistryChoice How = RegistryChoice::System; // how the registries looked in were chosen
    std::vector<std::filesystem::path> Looked;   // the Wine prefixes looked in, in order
    std::vector<SearchProblem> Problems;         // files that could not be used

    bool Found() const { return Folder.has_value(); }

    // The host path of a file of the game, named as the game names it ("\exe\Nebulark.exe"),
    // in the prefix that holds it (see GameFile). Throws EditorError naming the path when it
    // cannot name a file. Only for a location that was found.
    std::filesystem::path File(std::string_view gameName) const;
    // The host path of the game's folder itself. Throws as File does.
    std::filesystem::path FolderPath() const { return File(""); }

    // How to start the game's program itself: exe\Nebulark.exe without arguments in its own
    // folder, through wine in the prefix that holds it off Windows (see ProgramLaunch). The
    // launcher that owns the prefix, when there is one, starts it better (see LauncherStart).
    // Throws as File does. Only for a location that was found.
    ProgramLaunch GameStart() const;
};

} // namespace nb
