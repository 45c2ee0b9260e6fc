#include "savegame/SaveGameSession.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileFile.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"
#include "savegame/SaveDialogFolder.h"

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

// A value as the editor holds it, " " + nickname, names no part when the nickname is empty.
bool NamesAPart(std::string_view value)
{
    return value.find_first_not_of(' ') != std::string_view::npos;
}

// The dialog's answer is a path of this machine in UTF-8.
std::filesystem::path Utf8Path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace

SaveGameSession::SaveGameSession(Editor& editor, std::chrono::milliseconds codecBound,
                                 std::filesystem::path winePrefix, std::filesystem::path homeFolder)
    : m_editor(editor), m_codecBound(codecBound), m_winePrefix(std::move(winePrefix)),
      m_homeFolder(std::move(homeFolder))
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
        PathText(SaveDialogFolder(Utf8Path(m_lastChosenSave), m_winePrefix, m_homeFolder)));
    m_decodeReady = false;
    if (!chosen) {
        m_chosenSave.clear();
        view.ShowMessage(std::string(CancelMessage));
        m_editor.SetSaveMode(CostumesMode);
        view.SetCharacterMenuEnabled(true);
        view.SetSaveModeChecks(true, false);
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
}

void SaveGameSession::LeaveSaveGameMode()
{
    EditorView& view = m_editor.View();
    m_editor.SetSaveMode(CostumesMode);
    view.SetCharacterMenuEnabled(true);
    view.SetSaveModeChecks(true, false);
}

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

    {
        // Held from the fresh decode to the read-back: another editor must not change the working
        // files in between. Let go before the done message.
        const EditorLock lock = m_editor.LockFiles();
        // Read afresh: the game may have written the save since it was chosen, and that progress
        // must not be replaced by the older text.
        const std::string into = notSaved + " into \"" + m_chosenSave + "\": ";
        std::string failure = DecodeChosenSave();
        if (!failure.empty())
            throw EditorError(into + failure + ".");

        const std::filesystem::path decoded = m_editor.ProgramFile(DecodedSaveName);
        const std::filesystem::path edited = m_editor.ProgramFile(EditedSaveName);
        TextBuffer& buffer = m_editor.Buffer();
        buffer.LoadFromFile(decoded);
        buffer.SaveToFile(edited);

        ProfileFile profile(edited);
        profile.WriteString(PlayerSection, HeadKey, state.HeadValue);
        profile.WriteString(PlayerSection, BodyKey, state.BodyValue);
        profile.WriteString(PlayerSection, AccessoryKey, AccessoryValue);
        profile.Flush();

        failure = RunCodec(m_editor.ProgramFile(CodecName),
                           EncodeArguments(CodecPathText(EditedSaveName), m_chosenSave),
                           m_codecBound, view);
        if (!failure.empty())
            throw EditorError(into + failure + ".");

        // The done message must be true: the save has to read back as exactly the text written.
        // This also catches a codec that says it is done but wrote nothing.
        failure = DecodeChosenSave();
        if (!failure.empty())
            throw EditorError(into + "it cannot be read back: " + failure + ". " +
                              std::string(ChooseAgain));
        if (ReadTextFileBytes(decoded) != ReadTextFileBytes(edited))
            throw EditorError(into + std::string(CodecName) +
                              " ended without writing the new costume into it.");
    }
    view.ShowMessage("Done: " + state.CharacterName + " Saved successfully!");
}

std::string SaveGameSession::DecodeChosenSave()
{
    m_decodeReady = false;
    const std::filesystem::path decoded = m_editor.ProgramFile(DecodedSaveName);
    // Removed first, so that a codec that writes nothing cannot leave an older save's text.
    std::error_code removeError;
    std::filesystem::remove(decoded, removeError);
    if (removeError)
        throw EditorError("Cannot delete file \"" + PathText(decoded) + "\". " +
                          SystemErrorText(removeError));

    std::string failure = RunCodec(m_editor.ProgramFile(CodecName),
                                   DecodeArguments(m_chosenSave, CodecPathText(DecodedSaveName)),
                                   m_codecBound, m_editor.View());
    std::error_code ignored;
    if (failure.empty() && !std::filesystem::is_regular_file(decoded, ignored))
        failure = std::string(CodecName) + " wrote no decoded text";
    m_decodeReady = failure.empty();
    return failure;
}

std::string SaveGameSession::CodecPathText(std::string_view name) const
{
    return PathText(m_editor.ProgramFile(name));
}

} // namespace nb
