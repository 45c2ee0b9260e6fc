#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nb {

// A program to start, by its full path (off Windows also by a bare name, found on PATH), with
// its arguments as a list: no shell ever sees them, so blanks or quotes in an argument can
// neither split it nor add a command. Off Windows, a bare name (and wine) is looked up in the
// absolute entries of PATH before the program's working folder is entered, and started by the
// path found: an empty, "." or other relative entry would name a folder the player does not
// mean (the game's own), so it is skipped; a relative path is taken from the editor's folder.
// On Windows the command line is built by WindowsCommandLine (platform/WindowsCommandLine.h).
// Elsewhere a native executable runs directly, and a Windows program (a file that begins with
// "MZ") runs as `wine PROGRAM args...`, wine found on PATH, with WINEPREFIX set to winePrefix
// (left as the editor's own environment has it when winePrefix is empty). Path arguments for
// a Windows program are the caller's to give in Windows form.
struct ProgramLaunch
{
    std::filesystem::path Program;
    std::vector<std::string> Arguments;     // UTF-8
    std::filesystem::path WorkingDirectory; // empty: the editor's own
    std::filesystem::path WinePrefix;       // used only for a Windows program off Windows
    bool HiddenWindow = false;              // Windows: start without showing a window
};

// How a program started by StartDetached ended.
struct DetachedEnd
{
    std::string Program;  // what ran: "wine" for a Windows program off Windows, else the
                          // program's file name
    int ExitCode = 0;     // when it ended by itself
    int Signal = 0;       // the signal that ended it, else 0 (never on Windows)
    std::string LastLine; // the last non-empty line it wrote to its standard output or error
                          // (off Windows; empty on Windows)
    std::chrono::milliseconds After{0}; // how long after its start it ended
};

// A program started by StartDetached, for asking whether it still runs. Copies refer to the
// same program; dropping every copy neither stops nor awaits it.
class DetachedProgram
{
public:
    struct Watch; // what each operating system needs to tell that it ended

    DetachedProgram() = default; // no program: HasEnded() is true
    explicit DetachedProgram(std::shared_ptr<Watch> watch) : m_watch(std::move(watch)) {}

    // True once the program has ended. Never blocks.
    bool HasEnded() const;
    // How it ended, once it has; nothing while it runs, and for no program. Never blocks.
    std::optional<DetachedEnd> End() const;

private:
    std::shared_ptr<Watch> m_watch;
};

// Starts the program and returns at once; it is never awaited, and it is reaped when it ends
// so that no zombie stays behind (without touching SIGCHLD). Off Windows it runs in a process
// group of its own, so a Ctrl+C meant for the editor's terminal does not reach it, and its
// standard output and error go to a file of its own, which the editor passes on to its own
// standard error while the program runs and whose last line it keeps (see DetachedEnd).
// Throws std::system_error when it cannot be started (missing, not executable, no wine); its
// what() is the reason, "wine: " + reason when wine could not be started.
DetachedProgram StartDetached(const ProgramLaunch& launch);

struct ProgramOutcome
{
    bool Started = false;  // false: could not be started at all (Reason says why)
    bool TimedOut = false; // it ran past the bound and was stopped
    int ExitCode = -1;     // when it ended by itself; -1 when it was ended by a signal
    std::string Reason;    // one line: the last non-empty line it wrote to stderr, or the
                           // system's reason when it could not be started; may be empty
};

// Runs the program and waits for it, at most `bound`; a program still running then is
// stopped with everything it started (its job on Windows; elsewhere its process group and
// every process below it, all ended by the time this returns: see KillProcessTree). Its
// standard input and output are the null device; its standard error is read for Reason.
// whileWaiting is called every few tens of milliseconds during the wait, so that a window can
// keep painting and show that it is busy. Never throws for the program's own failures.
ProgramOutcome RunAndWait(const ProgramLaunch& launch, std::chrono::milliseconds bound,
                          const std::function<void()>& whileWaiting);

} // namespace nb
