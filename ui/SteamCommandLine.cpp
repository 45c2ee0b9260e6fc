#include "ui/SteamCommandLine.h"

#include <exception>

namespace nb::ui {

int RunSteamCommand(SteamCommand command, const SteamRequest& request, std::ostream& out,
                    std::ostream& err)
{
    try {
        const SteamOutcome outcome =
            command == SteamCommand::Add ? AddToSteam(request) : RemoveFromSteam(request);
        (outcome.Done ? out : err) << outcome.Message << '\n';
        return outcome.Done ? 0 : 1;
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
}

} // namespace nb::ui
