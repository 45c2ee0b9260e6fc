#include "savegame/SaveGameSession.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileFile.h"
#include "core/ShippedFiles.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "game/WrittenLine.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/ReadOnly.h"
#include "platform/SystemError.h"
#include "savegame/SaveDialogFolder.h"
#include "savegame/SaveReadBack.h"
#include "savegame/SavedGameParts.h"

#include <system_error>

namespace nb {
namespace {

constexpr std::string_view PlayerSection = "Player";
constexpr std::string_view AccessoryKey = "accesory ";
constexpr std::string_view AccessoryValue = " prop_shades_05";

constexpr std::string_view ModeNote =
    "Note: This will only affect Trent in a saved game file, To edit the others (And trent in "
    "multiplayer Use the save to characeters option Remember, you still need to press \"Save "
    "Trent\" when you've made all the changes you want.";
constexpr std::string_view CancelMessage = "Error opening choosen file Or aborted by user.";

constexpr std::string_view ChooseParts =
    "it has no head or no body to write. Choose them with the Head and Body buttons, then save "
    "again.";

constexpr std::string_view ChooseAgain =
    "Choose the saved game again with Options > Save to a savegame.";

// The editor's own files, which a save chosen by mistake must never replace or delete.
constexpr std::string_view EditorsOwnFiles[] = {
    EditorCostumesName,      DecodedSaveName,           EditedSaveName, ShippedTemplateName,
    ShippedGameCostumesName, ShippedEditorCostumesName, CodecName,      BackupDecodeName};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error)) {
        const bool same = std::filesystem::equivalent(a, b, error);
        return !error && same;
    }
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error)
        return false;
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, error);
    return !error && canonicalA == canonicalB;
}

constexpr std::string_view LeftAsItWas = "The save was left as it was.";
constexpr std::string_view GameWroteMeanwhile =
    "the game wrote it meanwhile, so it was left as the game wrote it. Press Save Trent again to "
    "write into what it holds now.";

void RemoveWorkingFile(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error)
        throw EditorError("Cannot delete file \"" + PathText(file) + "\". " +
                          SystemErrorText(error));
}

// The save's bytes. Throws EditorError starting with `into` when it cannot be read.
std::string SaveBytes(const std::filesystem::path& save, const std::string& into)
{
    try {
        return ReadTextFileBytes(save);
    } catch (const EditorError& error) {
        throw EditorError(into + error.what() + " " + std::string(LeftAsItWas));
    }
}

// The save's bytes now, or nothing when it cannot be read.
std::optional<std::string> SaveBytesNow(const std::filesystem::path& save)
{
    try {
        return ReadTextFileBytes(save);
    } catch (const EditorError&) {
        return std::nullopt;
    }
}

// A value as the editor holds it, " " + nickname, names no part when the nickname is empty.
bool NamesAPart(std::string_view value)
{
    return value.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace

SaveGameSession::SaveGameSession(Editor& editor, std::chrono::milliseconds codecBound,
                                 UserPlaces places)
    : m_editor(editor), m_codecBound(codecBound), m_places(std::move(places))
{
}

void SaveGameSession::EnterSaveGameMode()
{
    EditorView& view = m_editor.View();
    view.SetSaveModeChecks(false, true);
    m_editor.MakeCharacterCurrent("Trent", MaleGender);
    view.SetCharacterMenuEnabled(false);
    m_editor.SetSaveMode(SaveFileMode);

    const std::optional<std::string> chosen = view.AskSaveGameFile(
        PathText(SaveDialogFolder(Utf8Path(m_lastChosenSave), m_places, view)));
    m_decodeReady = false;
    if (!chosen) {
        m_chosenSave.clear();
        view.ShowMessage(std::string(CancelMessage));
        EndMode();
        return;
    }
    if (const std::optional<std::string> own = EditorsOwnFile(*chosen)) {
        m_chosenSave.clear();
        view.ShowMessage("\"" + *chosen + "\" is the editor's own file " + *own +
                         ", not a saved game, so it was not opened. Choose a saved game of "
                         "Nebulark (.nb) with Options > Save to a savegame.");
        EndMode();
        return;
    }
    m_chosenSave = *chosen;
    m_lastChosenSave = *chosen;
    view.ShowMessage(std::string(ModeNote));
    std::string failure;
    {
        const EditorLock lock = m_editor.LockFiles();
        failure = DecodeChosenSave();
    }
    if (!failure.empty())
        throw EditorError("The saved game \"" + m_chosenSave + "\" could not be read: " + failure +
                          ". " + std::string(ChooseAgain));
    ShowTrentInSave();
}

void SaveGameSession::ShowTrentInSave()
{
    // A part without a picture is shown by name and kept, so Save gives the save its own back.
    const ProfileFile decoded(m_editor.WorkingFile(DecodedSaveName));
    m_editor.LoadParts(decoded.ReadString(PlayerSection, HeadKey, ""),
                       decoded.ReadString(PlayerSection, BodyKey, ""));
}

void SaveGameSession::LeaveSaveGameMode()
{
    EndMode();
    // A save's parts on the screen must not drift into the costume file.
    m_editor.LoadCharacterCostume(m_editor.State().CharacterName);
}

void SaveGameSession::EndMode()
{
    EditorView& view = m_editor.View();
    m_editor.SetSaveMode(CostumesMode);
    view.SetCharacterMenuEnabled(true);
    view.SetSaveModeChecks(true, false);
}

// The chosen save is read and decoded afresh (the game may have written it since);
// decompiled.ini is copied to decompiled2.ini through the text buffer and the Player entries
// head, body and accesory are written into the copy. If the save still holds the bytes that were
// decoded, they are kept as a dated backup, the copy is encoded into the save, and the save is
// decoded again: it must read back with what the editor wrote into the copy (as profile text:
// other line breaks or blanks from the codec do not matter; compared with the copy as it was
// before the codec saw it). Once the encode has begun and not ended in a save that reads back
// as written (the codec failed, took too long, wrote something else, or the read-back failed),
// the decoded bytes are put back. A save the game wrote meanwhile is left as the game wrote it,
// for the next Save to start from; one that changes while it is read back is left as it is then,
// its backup named.
void SaveGameSession::SaveToSaveGame()
{
    EditorView& view = m_editor.View();
    const EditorState& state = m_editor.State();
    const std::string notSaved = state.CharacterName + " was not saved";
    if (!m_decodeReady) {
        view.ShowMessage(notSaved + ": the chosen saved game has not been read successfully. " +
                         std::string(ChooseAgain));
        return;
    }
    // Empty entries would leave Trent without a head or body in the game.
    if (!NamesAPart(state.HeadValue) || !NamesAPart(state.BodyValue)) {
        view.ShowMessage(notSaved + ": " + std::string(ChooseParts));
        return;
    }

    std::string written;
    {
        // Held from the fresh decode to the read-back: another editor must not change the working
        // files in between. Let go before the done message.
        const EditorLock lock = m_editor.LockFiles();
        const std::string into = notSaved + " into \"" + m_chosenSave + "\": ";
        const std::filesystem::path save = Utf8Path(m_chosenSave);
        // Neither the edit nor the backup may go through a link to a file elsewhere.
        try {
            RefuseLinkLeadingOut(save, save.parent_path(), "the saved game's folder");
        } catch (const EditorError& error) {
            throw EditorError(into + error.what());
        }
        // Read afresh: the game may have written the save since it was chosen, and that progress
        // must not be replaced by the older text. The bytes read just before the decode are the
        // only ones the edit may replace, and what the backup keeps.
        const std::string decodedBytes = SaveBytes(save, into);
        const std::string failure = DecodeChosenSave();
        if (!failure.empty())
            throw EditorError(into + failure + ".");
        const std::string edited = WriteEdit();

        // A save the user made read-only stays as it is.
        if (IsReadOnlyFile(save))
            throw EditorError(into + "the file is read-only, so it was left as it is. Make it "
                                     "writable to let the editor change it.");

        // Checked before the backup, so that a save the game wrote gets none, and again after
        // it, just before the codec replaces the save: the edit of the older text must not
        // replace the game's newer progress.
        if (SaveBytes(save, into) != decodedBytes)
            throw EditorError(into + std::string(GameWroteMeanwhile));
        const std::filesystem::path backup = KeepDatedBackup(save, decodedBytes);
        RecordBackups(m_editor.WorkingFile(BackupRecordName),
                      {"before Save " + state.CharacterName + " into " + PathText(save.filename()),
                       {{BackedUpFile::SavedGame, save, backup}}});
        if (SaveBytes(save, into) != decodedBytes)
            throw EditorError(into + std::string(GameWroteMeanwhile));
        EncodeAndReadBack(save, decodedBytes, edited, into, backup);
        written = WrittenLine(save, {backup}, m_places.Home);
    }
    m_editor.TakeAsSaved();
    view.ShowMessage("Done: " + state.CharacterName + " Saved successfully!\n" + written);
}

std::string SaveGameSession::DecodeChosenSave()
{
    m_decodeReady = false;
    const std::filesystem::path decoded = m_editor.WorkingFile(DecodedSaveName);
    // Removed first, so that a codec that writes nothing cannot leave an older save's text.
    RemoveWorkingFile(decoded);
    std::string failure = RunCodec(m_editor.ProgramFile(CodecName),
                                   DecodeArguments(m_chosenSave, CodecPathText(DecodedSaveName)),
                                   m_codecBound, m_editor.View());
    std::error_code ignored;
    if (failure.empty() && !std::filesystem::is_regular_file(decoded, ignored))
        failure = std::string(CodecName) + " wrote no decoded text";
    m_decodeReady = failure.empty();
    return failure;
}

std::string SaveGameSession::WriteEdit() const
{
    const EditorState& state = m_editor.State();
    const std::filesystem::path edited = m_editor.WorkingFile(EditedSaveName);
    TextBuffer& buffer = m_editor.Buffer();
    buffer.LoadFromFile(m_editor.WorkingFile(DecodedSaveName));
    buffer.SaveToFile(edited);

    ProfileFile profile(edited);
    profile.WriteString(PlayerSection, HeadKey, state.HeadValue);
    profile.WriteString(PlayerSection, BodyKey, state.BodyValue);
    profile.WriteString(PlayerSection, AccessoryKey, AccessoryValue);
    profile.Flush();
    // Read before the codec sees the file: the read-back is checked against this text, since
    // a codec may change the file it is given.
    return ReadTextFileBytes(edited);
}

void SaveGameSession::EncodeAndReadBack(const std::filesystem::path& save,
                                        const std::string& decodedBytes, const std::string& edited,
                                        const std::string& into,
                                        const std::filesystem::path& backup)
{
    // Whatever the codec left in the save is not what the editor meant: the bytes that were
    // decoded go back, and the decode they gave stays good for the next Save.
    const auto putBack = [&](const std::string& sentence) {
        try {
            ReplaceFileContents(save, decodedBytes);
        } catch (const std::system_error& error) {
            throw EditorError(into + sentence + " It could not be put back as it was (" +
                              FileErrorText(error) + "); its backup is \"" + PathText(backup) +
                              "\".");
        }
        m_decodeReady = true;
        throw EditorError(into + sentence + " It was put back as it was.");
    };

    std::string failure = RunCodec(m_editor.ProgramFile(CodecName),
                                   EncodeArguments(CodecPathText(EditedSaveName), m_chosenSave),
                                   m_codecBound, m_editor.View());
    if (!failure.empty())
        putBack(failure + ".");
    const std::optional<std::string> encoded = SaveBytesNow(save);
    if (!encoded)
        putBack("it cannot be read after the encode.");

    // The done message must be true: the save has to read back with what the editor meant to
    // write, held here since before the codec saw it (a codec may change the file it is given).
    failure = DecodeChosenSave();
    std::optional<std::string> readBack;
    if (failure.empty()) {
        try {
            readBack = ReadTextFileBytes(m_editor.WorkingFile(DecodedSaveName));
        } catch (const EditorError& error) {
            failure = error.what();
        }
    }
    // Changed while it was read back: that is no longer the codec's work to undo.
    if (SaveBytesNow(save) != encoded)
        throw EditorError(into +
                          "it changed while it was read back (the game may have saved "
                          "meanwhile), so it was left as it is now. Its backup from "
                          "before the edit is \"" +
                          PathText(backup) + "\".");
    if (!failure.empty())
        putBack("it cannot be read back: " + failure + (failure.ends_with('.') ? "" : "."));
    // Compared as profile text, not bytes: a codec may give other line breaks or blanks.
    const std::string difference = ReadBackDifference(edited, *readBack);
    if (!difference.empty())
        putBack("it reads back other than written (" + difference + ").");
}

std::optional<std::string> SaveGameSession::EditorsOwnFile(const std::string& chosen) const
{
    const std::filesystem::path file = Utf8Path(chosen);
    // The working files may live in a folder of their own (an installed editor's).
    for (std::string_view name : EditorsOwnFiles) {
        if (SameFile(file, m_editor.ProgramFile(name)) ||
            SameFile(file, m_editor.WorkingFile(name)))
            return std::string(name);
    }
    if (SameFile(file, m_editor.LockFolder() / EditorLockName))
        return std::string(EditorLockName);
    return std::nullopt;
}

std::string SaveGameSession::CodecPathText(std::string_view name) const
{
    return ExactPathText(m_editor.WorkingFile(name));
}

} // namespace nb
