#pragma once

#include "game/SteamEntry.h"
#include "ui/CommandLine.h"

#include <ostream>

namespace nb::ui {

// Runs --add-to-steam or --remove-from-steam without a window: what it did goes to out, a
// refusal or an error to err. Returns the program's exit status: 0 done, 1 refused or failed.
int RunSteamCommand(SteamCommand command, const SteamRequest& request, std::ostream& out,
                    std::ostream& err);

} // namespace nb::ui
