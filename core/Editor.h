#pragma once

#include "core/EditorLock.h"
#include "core/EditorState.h"
#include "core/EditorView.h"
#include "core/PartHistory.h"
#include "core/PartPicture.h"
#include "core/TextBuffer.h"
#include "core/TriedParts.h"
#include "core/WornParts.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// Whether a catalogue offers a part, so that its picture is one of the editor's own files.
using OfferedPart = std::function<bool(PartKind kind, std::string_view nickname)>;

// The editor: owns the shared state and the text buffer, and drives the main window through
// EditorView. Every operation that fails throws EditorError; what it did before the failure
// stays done, as the user sees it.
class Editor
{
public:
    // programFolder is the folder of the running executable (tests pass their own);
    // workingFolder that of the working files (see ChooseWorkingFolder), empty for the program
    // folder.
    Editor(std::string programFolder, EditorView& view, std::filesystem::path workingFolder = {});

    // The start-up sequence: the working folder made ready, start values, the Save caption,
    // Trent's costume. The window opens even when this throws.
    void Start();

    // Makes a working folder apart from the program folder ready on first use: the folder is
    // made and gets a copy of the program folder's EditorCostumes.ini. A copy already there
    // stays as it is. Throws EditorError naming the folder or file when that fails.
    void PrepareWorkingFolder();

    // Makes a character current, then loads its costume. A failed load leaves the character
    // current.
    void SelectCharacter(std::string_view key, std::string_view gender);

    // Makes a character current (name, gender, Save caption) without loading its costume:
    // the shown parts, HeadValue and BodyValue stay as they are.
    void MakeCharacterCurrent(std::string_view key, std::string_view gender);

    // Where Save writes: CostumesMode or SaveFileMode.
    void SetSaveMode(std::string_view mode) { m_state.SaveMode = mode; }

    // Which parts the catalogues offer (see CatalogueOffers); until set, none. A part without
    // a picture is a part all the same; only an offered one's missing or damaged picture means
    // the editor's own files are damaged, and is said.
    void SetOfferedParts(OfferedPart offered) { m_offered = std::move(offered); }

    // Reads the character's head and body from the editor's costume file into HeadValue,
    // BodyValue and the previews, every part as it is: one without a picture is shown as a
    // placeholder (see ShowPart). Throws EditorError when the file cannot be read or has no
    // head (nothing changed then) or no body (the head is loaded, BodyValue is empty).
    void LoadCharacterCostume(std::string_view key);

    // Set a part chosen in a picker: the value first, then the preview, as a load shows it.
    // Each change is a step that Undo takes back.
    void SetHead(std::string_view nickname);
    void SetBody(std::string_view nickname);
    // Both at once, with at most one message; an empty nickname leaves that part as it is.
    void SetParts(std::string_view head, std::string_view body);

    // Shows parts on the character without taking them (the part a picker points at, a random
    // look): the previews show `head` and `body` (empty: the part worn), each marked as tried on
    // unless it is the part worn. HeadValue, BodyValue, the unsaved mark and undo stay as they
    // are, and nothing is written. A missing picture shows its placeholder without a message.
    void TryOn(std::string_view head, std::string_view body);
    // The previews show the parts worn again, unmarked. Nothing when nothing is tried on. Every
    // step that changes or shows the parts worn ends a try-on first.
    void EndTryOn();
    // The parts tried on now, "" for one shown as worn.
    const TriedParts& TriedOn() const { return m_tried; }
    // Takes the parts tried on as SetParts does; nothing when nothing is tried on.
    void TakeTriedOn();

    // Take back (take again) one step of the parts taken since the costume was last loaded:
    // the values, the previews and the unsaved mark follow. False when there is no step. Files
    // are never touched.
    bool Undo();
    bool Redo();

    // Whether HeadValue (BodyValue) is a part chosen for the current character: read by the
    // last costume load or picked since. False before the first load, and after a load that
    // failed before it set a non-empty nickname, until a picker chooses one or a load sets it;
    // making a character current without a load keeps it as it is.
    bool IsHeadSet() const { return m_headSet; }
    bool IsBodySet() const { return m_bodySet; }

    // Parts read from the file Save writes in this mode (a saved game's): shown as SetParts
    // shows them, and from then on what counts as saved.
    void LoadParts(std::string_view head, std::string_view body);

    // Whether the parts worn differ from those last loaded or saved: a part was taken and not
    // saved. The view's mark follows it after every change.
    bool HasUnsavedChoice() const { return Worn() != m_saved; }
    // What is not saved, in a sentence ("The head chosen for Trent is not saved yet."), or ""
    // when nothing is.
    std::string UnsavedChoiceText() const;
    // A Save wrote the parts worn: nothing is unsaved now.
    void TakeAsSaved();
    // Before a command that would drop an unsaved choice: with nothing unsaved, true at once.
    // Otherwise asks the view: Save runs `save` and is true when nothing is unsaved after it
    // (a Save that refused with a message stops the command); Discard puts back the parts last
    // loaded or saved and is true; Cancel is false. Throws what `save` throws.
    bool SettleUnsavedChoice(const std::function<void()>& save);

    // The game's installation folder, as the registry's AppPath holds it.
    void SetGameFolder(std::string folder) { m_state.GameFolder = std::move(folder); }

    const EditorState& State() const { return m_state; }
    TextBuffer& Buffer() { return m_buffer; }
    EditorView& View() { return m_view; }

    // The host path of a file in the editor's folder, named the editor's way ("OriginalInis\x").
    std::filesystem::path ProgramFile(std::string_view relativeName) const;
    // The host path of a working file: EditorCostumes.ini, decompiled.ini, decompiled2.ini.
    // Throws EditorError when it is a link that leads outside the working folder (see
    // RefuseLinkLeadingOut): the editor neither reads nor writes through one.
    std::filesystem::path WorkingFile(std::string_view name) const;
    const std::filesystem::path& WorkingFolder() const { return m_workingFolder; }

    // Where the lock file that keeps two editors apart lies: beside the editor's working
    // files, the program folder unless set otherwise. Every editor that shares the working
    // files must use the same folder.
    const std::filesystem::path& LockFolder() const { return m_lockFolder; }
    void SetLockFolder(std::filesystem::path folder) { m_lockFolder = std::move(folder); }
    // How long a command waits while another editor holds the lock (tests shorten it).
    void SetLockPatience(std::chrono::milliseconds patience) { m_lockPatience = patience; }

    // Holds the lock for as long as the returned object lives; see EditorLock.
    [[nodiscard]] EditorLock LockFiles()
    {
        return EditorLock(m_lockFolder, m_lockPatience, m_view);
    }

private:
    WornParts Worn() const;
    // "head", "body", "head and body" (or "parts") not saved; "" when nothing is.
    std::string UnsavedPartsName() const;
    // Makes `parts` the ones worn and shows them; no step of the history.
    void Wear(const WornParts& parts);
    void ReadCharacterCostume(std::string_view key);
    // Tells the view whether something is unsaved, when that changed.
    void UpdateUnsavedMark();

    // Shows a part's picture, or the placeholder when it has none. An offered part's picture
    // that cannot be shown adds a line to `unshown`, once per picture and editor; with no
    // `unshown`, it is not said (a part tried on is said once taken).
    void ShowPart(PartKind kind, std::string_view nickname, std::vector<std::string>* unshown);
    // Ends a try-on, the previews of the parts not `showing` again put back to the parts worn:
    // the caller shows the others anew.
    void EndTryOnExcept(bool showingHead, bool showingBody);
    // Makes `next` the parts tried on, drawing again each preview whose part that changes.
    void ShowTried(TriedParts next);
    // The one message for the offered parts whose pictures a step could not show.
    void SayUnshown(const std::vector<std::string>& unshown);

    EditorState m_state;
    TextBuffer m_buffer;
    EditorView& m_view;
    std::filesystem::path m_workingFolder;
    bool m_headSet = false;
    bool m_bodySet = false;
    WornParts m_saved; // the parts as last loaded or saved
    PartHistory m_history;
    TriedParts m_tried;
    bool m_markShown = false;
    OfferedPart m_offered;
    std::set<std::string> m_unshownSaid; // the pictures already said to be missing
    std::filesystem::path m_lockFolder;
    std::chrono::milliseconds m_lockPatience = DefaultLockPatience;
};

} // namespace nb
