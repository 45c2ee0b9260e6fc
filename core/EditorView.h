#pragma once

#include "core/Picture.h"

#include <optional>
#include <string>

namespace nb {

// The answers to the question asked before a command would drop an unsaved choice.
enum class UnsavedAnswer { Save, Discard, Cancel };

// What the editor shows in the main window. The window implements it; tests record it.
class EditorView
{
public:
    virtual ~EditorView() = default;

    // The head and body previews. The view keeps the picture as long as it shows it.
    virtual void ShowHeadPicture(Picture picture) = 0;
    virtual void ShowBodyPicture(Picture picture) = 0;
    // A part the editor has no picture of (a mod's, or one whose picture is missing): the
    // preview shows a drawn placeholder with the part's name instead.
    virtual void ShowHeadPlaceholder(const std::string& nickname) = 0;
    virtual void ShowBodyPlaceholder(const std::string& nickname) = 0;
    // Which previews show a part tried on and not taken (see Editor::TryOn): each such preview
    // wears the mark of it, seen and heard; the others none.
    virtual void ShowTriedOn(bool head, bool body) = 0;
    // The pixels a head picture needs on each side to be drawn sharp where heads are shown (the
    // previews and the pickers' slots) on the densest screen; 0: the file's whole size.
    virtual int HeadDecodeSize() const { return 0; }

    // The Save label's caption ("Save " + key), 300 pixels wide and centred.
    virtual void SetSaveCaption(const std::string& caption) = 0;

    // A plain message in the editor's modal box (the application title as caption, no icon,
    // one OK button). Returns once the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;

    // A question in the editor's modal box with the buttons Continue and Cancel (the default).
    // Returns true for Continue.
    virtual bool AskToContinue(const std::string& question) = 0;

    // A question before a command that would drop parts taken and not saved: the buttons
    // saveButton ("Save Trent"), Discard and Cancel (also for Esc).
    virtual UnsavedAnswer AskAboutUnsavedChoice(const std::string& question,
                                                const std::string& saveButton) = 0;
    // Whether the Save button shows the mark of a choice not saved yet.
    virtual void ShowUnsavedMark(bool unsaved) = 0;

    // The Options menu's two check marks, "Save to costumes" and "Save to a savegame".
    virtual void SetSaveModeChecks(bool costumes, bool saveFile) = 0;
    virtual void SetCharacterMenuEnabled(bool enabled) = 0;

    // The open-file dialog for saved games (filter "*.nb", default extension "nb"), starting
    // in startFolder (UTF-8; empty: wherever the dialog likes). Returns the chosen file, or
    // nothing when the user cancelled.
    virtual std::optional<std::string> AskSaveGameFile(const std::string& startFolder) = 0;

    // A codec run is under way (true) or over (false): the window shows that it is busy,
    // e.g. with a wait cursor. Always paired, also when the run fails.
    virtual void SetBusy(bool busy) = 0;
    // Called every few tens of milliseconds while busy: the window paints, but takes no user
    // input (a click now would start another operation in the middle of this one).
    virtual void WhileBusy() = 0;
};

} // namespace nb
