#pragma once

#include "game/GameLauncher.h"
#include "game/GameLocation.h"
#include "platform/Process.h"

#include <chrono>
#include <optional>
#include <string>

namespace nb {

// A program that ends with an error this soon after its start did not start the game (a
// launcher that cannot reach its client, a wine that cannot find the program); one that ends
// later ran it.
constexpr std::chrono::milliseconds EarlyEndWindow{10000};

// The game's start, one way after the other: through the launcher that runs its prefix (see
// LauncherStartOf), then by the game's own start (see GameLocation::GameStart: wine in the
// prefix, on Windows the program itself). A launcher that cannot be started (not on PATH), or
// whose program ends with an error (an exit code other than 0, or a signal) within
// earlyEndWindow of its start, gives way to the game's own start. Nothing ever blocks.
class GameStarter
{
public:
    GameStarter() = default; // nothing started

    // Starts the game the first way that starts and returns at once.
    // Throws EditorError 'Cannot start the game "<program>". <reason>' when the game's own start
    // fails, and when the launcher failed before it, one that names both:
    // 'Cannot start the game "<program>" through Steam (steam: <reason>), nor with wine
    // (<reason>).' Throws what LauncherStartOf throws, before anything is started.
    explicit GameStarter(const GameLocation& location,
                         std::chrono::milliseconds earlyEndWindow = EarlyEndWindow);

    // Whether the program of the way tried last still runs.
    bool Running() const { return !m_program.HasEnded(); }

    // Once that program has ended (Running() false), and only once for it: when it ended with
    // an error within the window, starts the next way and returns what to tell the player:
    // 'Steam could not start the game (steam ended with exit code 1: <its last line>).
    // Nebulark is started with wine instead.' Throws EditorError, as the constructor does
    // with the early end as the reason ("wine ended with exit code 1: <its last line>"), when
    // no way is left or the next cannot be started. Nothing otherwise.
    std::optional<std::string> FollowEnd();

private:
    // Starts the game's own start; throws naming what failed before it.
    void StartOwn();
    [[noreturn]] void Fail(const std::string& reason) const;

    std::optional<LauncherStart> m_launcher;
    ProgramLaunch m_own;
    std::chrono::milliseconds m_earlyEndWindow{0};
    bool m_ownStarted = false;
    bool m_followed = true;        // the end of m_program was looked at, or there is no program
    std::string m_launcherFailure; // why the launcher did not start the game
    DetachedProgram m_program;
};

} // namespace nb
