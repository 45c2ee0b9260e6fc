#pragma once

#include "core/Editor.h"
#include "platform/Process.h"

#include <filesystem>
#include <string_view>

namespace nb {

// The game installation as the editor acts on it: the costumes-mode Save and the File menu's
// Restore Original costumes, Install for Multiplayer and Start Nebulark. Each command looks the
// game folder up afresh. Messages go to the editor's view; failures throw EditorError naming
// the file and the reason, and the rest of the command is skipped. Files in the game folder
// are replaced safely, each kept once as <name>.bak first.
class GameInstallation
{
public:
    // winePrefix: the prefix that holds the game off Windows (the program passes
    // WinePrefixFromEnvironment(); tests a prefix of their own). On Windows the program passes
    // nothing; tests name a key of their own instead (see ReadMachineText).
    GameInstallation(Editor& editor, std::filesystem::path winePrefix);

    // Looks the game folder up in the registry and puts AppPath, exactly as stored, into
    // GameFolder. True when the key opens and AppPath is not empty (an empty one would put
    // the game's files at the root of a drive). Throws EditorError "Invalid data type for
    // 'AppPath'" when AppPath holds no text.
    bool FindGameFolder();

    // Save in costumes mode: writes the current character's head and body into the editor's
    // costume file and the game's, then says "Done: KEY Saved successfully!". Without the
    // game it says "ERROR: Nebulark Directory Not found! Changes not saved!"; with parts that
    // a failed load did not set, or a missing or incomplete editor costume file, it says why
    // it refuses. Either way nothing is written. When writing the game's file fails, the
    // editor's costume file is put back as it was.
    void SaveToGameCostumes();

    // Puts the shipped costume files back (the game's first, then the editor's), says "Done!
    // Original costumes restored", or without the game "ERROR: Nebulark Directory Not found!
    // Changes not saved!" and copies nothing; then, in both cases, reloads the current
    // character's costume. Both shipped files are read before either is written.
    void RestoreOriginalCostumes();

    // Copies the multiplayer template into the game's exe folder (line breaks made CR LF) and
    // says "Done! Character changing now supported on this server"; without the game it says
    // "Nebulark DIR not. Nebulark not installed?" and copies nothing.
    void InstallMultiplayerTemplate();

    // Starts the game's exe\Nebulark.exe in its own folder, without arguments, and returns at
    // once; without the game it does nothing, and while the game it started last still runs it
    // does nothing either (one click, one game). Throws EditorError when it cannot be started.
    void StartGame();

    // Whether the game this object started last still runs. Never blocks.
    bool GameRunning() const { return !m_startedGame.HasEnded(); }

private:
    std::filesystem::path GameFile(std::string_view gameName) const;

    Editor& m_editor;
    std::filesystem::path m_winePrefix;
    DetachedProgram m_startedGame;
};

} // namespace nb
