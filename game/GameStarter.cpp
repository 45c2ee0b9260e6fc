#include "game/GameStarter.h"

#include "core/EditorError.h"
#include "game/GameLauncher.h"
#include "platform/HostPath.h"

#include <system_error>

namespace nb {

DetachedProgram StartGameProgram(const GameLocation& location)
{
    const std::optional<LauncherStart> launcher = LauncherStartOf(location);
    const ProgramLaunch own = location.GameStart();
    std::string launcherFailure;
    if (launcher) {
        try {
            return StartDetached(launcher->Launch);
        } catch (const std::system_error& error) {
            // A Proton or Lutris player may lack the launcher's command line (or run it from
            // elsewhere): plain wine in the prefix is the next best start.
            launcherFailure = launcher->Launch.Program.string() + ": " + error.what();
        }
    }
    try {
        return StartDetached(own);
    } catch (const std::system_error& error) {
        const std::string program = "Cannot start the game \"" + PathText(own.Program) + "\"";
        if (!launcher)
            throw EditorError(program + ". " + error.what());
        throw EditorError(program + " through " + launcher->Name + " (" + launcherFailure +
                          "), nor with wine (" + error.what() + ").");
    }
}

} // namespace nb
