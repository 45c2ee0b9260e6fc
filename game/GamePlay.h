#pragma once

#include "core/Editor.h"
#include "game/GameInstallation.h"
#include "game/GameStarter.h"

namespace nb {

// The game the editor starts, for as long as it runs, and whether Nebulark runs at all. The
// game is looked up through the installation, as its commands look it up.
class GamePlay
{
public:
    GamePlay(Editor& editor, GameInstallation& installation);

    // Starts the game and returns at once: through the launcher that runs the prefix holding it
    // (Steam, Lutris, Bottles), else exe\Nebulark.exe in its own folder, off Windows through
    // wine in that prefix (see GameStarter). Without the game it says so, with where it looked;
    // while the game it started last still runs it does nothing (one click, one game). True
    // when it started a program (which may end at once: see FollowStart). Throws EditorError
    // when it cannot be started.
    bool Start();

    // Whether the program this object started last still runs. Never blocks.
    bool Running() const { return m_start.Running(); }

    // For the window to call once that program has ended (Running() false): when it ended with
    // an error within a few seconds of its start, starts the game the next way, says so and
    // returns true (its program is then to be followed in turn; see GameStarter::FollowEnd);
    // throws EditorError when no way is left. Does nothing and returns false otherwise, and
    // again for the same program. Never blocks.
    bool FollowStart();

    // Whether Nebulark runs now: the game this object started, or, the game looked up afresh,
    // a process of its exe\Nebulark.exe (off Windows one in the prefix that holds it; see
    // IsProgramRunning). False when the game is not found.
    bool RunsNow();

private:
    Editor& m_editor;
    GameInstallation& m_installation;
    GameStarter m_start;
};

} // namespace nb
