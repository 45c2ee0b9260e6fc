#pragma once

#include "core/Editor.h"
#include "platform/UserPlaces.h"
#include "savegame/Codec.h"

#include <chrono>
#include <filesystem>
#include <optional>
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
    // codecBound: how long one codec run may take (tests pass a short one). places and
    // homeFolder: where the open-file dialog looks for the game and starts without one (see
    // SaveDialogFolder).
    explicit SaveGameSession(Editor& editor,
                             std::chrono::milliseconds codecBound = DefaultCodecBound,
                             UserPlaces places = {}, std::filesystem::path homeFolder = {});

    // Options > Save to a savegame: checks the menu item, makes Trent (Male) current without
    // touching the shown parts, disables the Character menu, asks for a save (the dialog
    // starts where SaveDialogFolder says, after the save chosen last). A chosen save
    // is decoded into decompiled.ini after the note has been closed. Cancelling, or choosing
    // one of the editor's own files (decompiled.ini, EditorCostumes.ini ...), goes back to
    // costumes mode (Trent stays current) after saying so.
    // Throws EditorError when the decode fails; the mode then stays, and Save refuses until
    // a save has been decoded.
    void EnterSaveGameMode();

    // Options > Save to costumes: costumes mode again; the current character and the Save
    // caption stay as they are.
    void LeaveSaveGameMode();

    // Save in saved-game mode: decodes the chosen save afresh (the game may have written it
    // since), copies decompiled.ini to decompiled2.ini through the text buffer, writes the Player
    // entries head, body and accesory into the copy, keeps the save as a dated backup beside
    // it (see KeepDatedBackup), encodes the copy into the save and says "Done: Trent Saved
    // successfully!" once the save reads back with what was written (as profile text: other
    // line breaks or blanks from the codec do not matter). Refuses with a message, touching
    // nothing, when the chosen save has no finished, successful decode or when the head or
    // body nickname is empty. Throws EditorError when a file or the codec fails, when the save
    // is read-only or its backup cannot be written (nothing is encoded then), and when it
    // reads back other than written (the save is then put back from its backup). The save is
    // never half-written (the codec replaces it safely). Holds the editor lock throughout.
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
    // Which of the editor's own files (working files, shipped files, the lock) the chosen
    // path is, if any.
    std::optional<std::string> EditorsOwnFile(const std::string& chosen) const;
    // "" when the save read back into decoded holds what edited holds; otherwise why not.
    std::string ReadBackFailure(const std::filesystem::path& decoded,
                                const std::filesystem::path& edited) const;
    // Puts the save back from its backup after a failed read-back; says how that went.
    std::string PutBack(const std::filesystem::path& save,
                        const std::filesystem::path& backup) const;

    Editor& m_editor;
    std::chrono::milliseconds m_codecBound;
    UserPlaces m_places;
    std::filesystem::path m_homeFolder;
    std::string m_chosenSave;
    std::string m_lastChosenSave; // kept when a later choice is cancelled
    bool m_decodeReady = false;
};

} // namespace nb
