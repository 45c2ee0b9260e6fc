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
    // codecBound: how long one codec run may take (tests pass a short one). places: where the
    // open-file dialog looks for the game, and its home folder where it starts without one (see
    // SaveDialogFolder).
    explicit SaveGameSession(Editor& editor,
                             std::chrono::milliseconds codecBound = DefaultCodecBound,
                             UserPlaces places = {});

    // Options > Save to a savegame: checks the menu item, makes Trent (Male) current without
    // touching the shown parts, disables the Character menu, asks for a save (the dialog
    // starts where SaveDialogFolder says, after the save chosen last). A chosen save
    // is decoded into decompiled.ini after the note has been closed; then what Trent wears in
    // it (head and body of [Player]) is shown and becomes the parts Save writes, so that Save
    // without a choice gives the save its own parts back. A part without a picture is shown as
    // a placeholder with its name (see Editor::SetParts). Cancelling, or choosing
    // one of the editor's own files (decompiled.ini, EditorCostumes.ini ...), goes back to
    // costumes mode (Trent stays current) after saying so.
    // Throws EditorError when the decode fails; the mode then stays, and Save refuses until
    // a save has been decoded.
    void EnterSaveGameMode();

    // Options > Save to costumes: costumes mode again; the current character and the Save
    // caption stay as they are, and its costume is loaded again (as Editor::LoadCharacterCostume;
    // throws as that does).
    void LeaveSaveGameMode();

    // Save in saved-game mode: writes the current head and body into Trent's [Player] entries of
    // the chosen save, as the codec encodes it, keeping the save as it was as a dated backup
    // beside it first, and says it is done, naming the save and its backup. Holds the editor
    // lock throughout. The save is whole afterwards: either it reads back with the edit, or it
    // holds the bytes it held before.
    // Refuses with a message, touching nothing, when the chosen save has no successful decode
    // or when the head or body nickname is empty. Throws EditorError, changing nothing, when
    // the save is read-only, a link leading out of its folder (see RefuseLinkLeadingOut) or its
    // backup cannot be written, and when the game wrote the save since it was decoded; throws
    // EditorError saying the save was put back when the encode or its read-back fails.
    void SaveToSaveGame();

    // The save chosen last, as the dialog gave it; empty before any.
    const std::string& ChosenSave() const { return m_chosenSave; }
    // Whether decompiled.ini is the finished, successful decode of ChosenSave (or of the bytes
    // a failed Save put back into it): Save refuses until it is.
    bool DecodeReady() const { return m_decodeReady; }

private:
    // Decodes the chosen save into decompiled.ini, an old one removed first, and sets
    // m_decodeReady. Returns "" or why it failed (see RunCodec).
    std::string DecodeChosenSave();
    // Shows Trent's head and body as the decoded save holds them (see EnterSaveGameMode).
    void ShowTrentInSave();
    // Costumes mode again, before any save's parts were shown (a cancel, a refused choice).
    void EndMode();
    std::string CodecPathText(std::string_view name) const;
    // Which of the editor's own files (working files, shipped files, the lock) the chosen
    // path is, if any.
    std::optional<std::string> EditorsOwnFile(const std::string& chosen) const;
    // Writes Trent's entries into decompiled2.ini, a copy of decompiled.ini, and returns its text.
    std::string WriteEdit() const;
    // Encodes `edited` (the text of decompiled2.ini) into the save and reads it back; when that
    // does not end in a save holding the edit, puts decodedBytes back. Throws EditorError
    // starting with `into` then, naming `backup` where it matters.
    void EncodeAndReadBack(const std::filesystem::path& save, const std::string& decodedBytes,
                           const std::string& edited, const std::string& into,
                           const std::filesystem::path& backup);

    Editor& m_editor;
    std::chrono::milliseconds m_codecBound;
    UserPlaces m_places;
    std::string m_chosenSave;
    std::string m_lastChosenSave; // kept when a later choice is cancelled
    bool m_decodeReady = false;
};

} // namespace nb
