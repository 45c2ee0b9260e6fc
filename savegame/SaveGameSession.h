#pragma once

#include "core/Editor.h"
#include "savegame/Codec.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace nb {

// The saved-game mode: choosing a save, decoding it, and writing Trent's head and body into
// it. The mode itself (SaveMode, the current character) lives in the Editor's state; this
// object owns what only the mode needs: which save was chosen last and whether the working
// file decompiled.ini holds its finished, successful decode. It speaks to the window through
// the Editor's view. Lives as long as the Editor.
class SaveGameSession
{
public:
    // codecBound: how long one codec run may take (tests pass a short one). winePrefix and
    // homeFolder: where the open-file dialog looks for the game and starts without one (see
    // SaveDialogFolder).
    explicit SaveGameSession(Editor& editor,
                             std::chrono::milliseconds codecBound = DefaultCodecBound,
                             std::filesystem::path winePrefix = {},
                             std::filesystem::path homeFolder = {});

    // Options > Save to a savegame: checks the menu item, makes Trent (Male) current without
    // touching the shown parts, disables the Character menu, asks for a save (the dialog
    // starts where SaveDialogFolder says, after the save chosen last). A chosen save
    // is decoded into decompiled.ini after the note has been closed. Cancelling goes back to
    // costumes mode (Trent stays current) after saying so.
    // Throws EditorError when the decode fails; the mode then stays, and Save refuses until
    // a save has been decoded.
    void EnterSaveGameMode();

    // Options > Save to costumes: costumes mode again; the current character and the Save
    // caption stay as they are.
    void LeaveSaveGameMode();

    // Save in saved-game mode: decodes the chosen save afresh (the game may have written it
    // since), copies decompiled.ini to decompiled2.ini through the text buffer, writes the Player
    // entries head, body and accesory into the copy, encodes it into the chosen save and says
    // "Done: Trent Saved successfully!" once the save reads back as written. Refuses with a
    // message, touching nothing, when the chosen save has no finished, successful decode or
    // when the head or body nickname is empty. Throws EditorError when a file or the codec
    // fails; the save is then never half-written (the codec replaces it safely).
    void SaveToSaveGame();

    // The save chosen last, as the dialog gave it; empty before any.
    const std::string& ChosenSave() const { return m_chosenSave; }
    // Whether decompiled.ini is the finished, successful decode of ChosenSave.
    bool DecodeReady() const { return m_decodeReady; }

private:
    // Decodes the chosen save into decompiled.ini, an old one removed first, and sets
    // m_decodeReady. Returns "" or why it failed (see RunCodec).
    std::string DecodeChosenSave();
    std::string CodecPathText(std::string_view name) const;

    Editor& m_editor;
    std::chrono::milliseconds m_codecBound;
    std::filesystem::path m_winePrefix;
    std::filesystem::path m_homeFolder;
    std::string m_chosenSave;
    std::string m_lastChosenSave; // kept when a later choice is cancelled
    bool m_decodeReady = false;
};

} // namespace nb
