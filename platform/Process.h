#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nb {

// A program to start, by its full path, with its arguments as a list: no shell ever sees them,
// so blanks or quotes in an argument can neither split it nor add a command.
// On Windows the command line is built with the quoting the game's tools expect. Elsewhere a
// native executable runs directly, and a Windows program (a file that begins with "MZ") runs
// as `wine PROGRAM args...` with WINEPREFIX set to winePrefix.
struct ProgramLaunch {
    std::filesystem::path Program;
    std::vector<std::string> Arguments;     // UTF-8
    std::filesystem::path WorkingDirectory; // empty: the editor's own
    std::filesystem::path WinePrefix;       // used only for a Windows program off Windows
    bool HiddenWindow = false;              // Windows: start without showing a window
};

// Starts the program and returns at once; it is never awaited, and it is reaped when it ends
// so that no zombie stays behind. Throws std::system_error when it cannot be started.
void StartDetached(const ProgramLaunch& launch);

struct ProgramOutcome {
    bool Started = false;   // false: could not be started at all (Reason says why)
    bool TimedOut = false;  // it ran past the bound and was stopped
    int ExitCode = -1;      // when it ended by itself
    std::string Reason;     // one line: why it failed, e.g. the last line it wrote to stderr
};

// Runs the program and waits for it, at most `bound`; a program still running then is
// stopped. whileWaiting is called every few tens of milliseconds during the wait, so that a
// window can keep painting and show that it is busy.
ProgramOutcome RunAndWait(const ProgramLaunch& launch, std::chrono::milliseconds bound,
                          const std::function<void()>& whileWaiting);

} // namespace nb
