#include "game/GameLocation.h"

#include "game/GameFolder.h"

namespace nb {

std::filesystem::path GameLocation::File(std::string_view gameName) const
{
    return GameFile(WinePrefix, Folder.value_or(""), gameName);
}

ProgramLaunch GameLocation::GameStart() const
{
    const std::filesystem::path program = File(GameExecutableName);
    return {.Program = program,
            .Arguments = {},
            .WorkingDirectory = program.parent_path(),
            .WinePrefix = WinePrefix};
}

} // namespace nb
