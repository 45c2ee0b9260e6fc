#include "game/GameInstallation.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "game/CostumeSaveCheck.h"
#include "game/GameFileReplace.h"
#include "game/GameFolder.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/SystemError.h"

#include <system_error>

namespace nb {
namespace {

constexpr std::string_view NotFoundMessage =
    "ERROR: Nebulark Directory Not found! Changes not saved!";
constexpr std::string_view RestoredMessage = "Done! Original costumes restored";
constexpr std::string_view TemplateNotFoundMessage = "Nebulark DIR not. Nebulark not installed?";
constexpr std::string_view TemplateDoneMessage =
    "Done! Character changing now supported on this server";

constexpr std::string_view OriginalGameCostumesName = "OriginalInis\\Costumes.ini";
constexpr std::string_view OriginalEditorCostumesName = "OriginalInis\\EditorCostumes.ini";
constexpr std::string_view TemplateName = "mpnewcharacter.nb";

// After a failed save, puts the editor's costume file back; failing that, says so as well.
void PutBack(const std::filesystem::path& file, std::string_view bytes, const char* failure)
{
    try {
        ReplaceFileContents(file, bytes);
    } catch (const std::system_error& error) {
        throw EditorError(std::string(failure) + "\nThe editor's costume file \"" + PathText(file) +
                          "\" could not be put back as it was. " + FileErrorText(error));
    }
}

} // namespace

GameInstallation::GameInstallation(Editor& editor, std::filesystem::path winePrefix)
    : m_editor(editor), m_winePrefix(std::move(winePrefix))
{
}

std::filesystem::path GameInstallation::GameFile(std::string_view gameName) const
{
    return nb::GameFile(m_winePrefix, m_editor.State().GameFolder, gameName);
}

bool GameInstallation::FindGameFolder()
{
    const std::optional<std::string> folder = ReadGameFolder(m_winePrefix);
    m_editor.SetGameFolder(folder.value_or(""));
    return folder && !folder->empty();
}

void GameInstallation::SaveToGameCostumes()
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(std::string(NotFoundMessage));
        return;
    }
    // The lock is let go before any message: a box left open must not hold another editor up.
    const std::string message = [this]() -> std::string {
        const EditorLock lock = m_editor.LockFiles();
        if (std::optional<std::string> refusal = CostumeSaveRefusal(m_editor))
            return std::move(*refusal);
        const std::filesystem::path gameCostumes = GameFile(GameCostumesName);
        const std::filesystem::path editorCostumes = m_editor.ProgramFile(EditorCostumesName);
        const std::string editorBefore = ReadTextFileBytes(editorCostumes);

        const EditorState& state = m_editor.State();
        WriteCostume(editorCostumes, state.CharacterName, state.HeadValue, state.BodyValue);
        try {
            ReplaceGameFile(gameCostumes, RenderGameCostumes(m_editor.Buffer(), editorCostumes));
        } catch (const EditorError& error) {
            // A save that did not reach the game leaves the editor's file as it was too.
            PutBack(editorCostumes, editorBefore, error.what());
            throw;
        }
        return "Done: " + state.CharacterName + " Saved successfully!";
    }();
    m_editor.View().ShowMessage(message);
}

void GameInstallation::RestoreOriginalCostumes()
{
    if (FindGameFolder()) {
        {
            const EditorLock lock = m_editor.LockFiles();
            const std::filesystem::path gameCostumes = GameFile(GameCostumesName);
            TextBuffer& buffer = m_editor.Buffer();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalGameCostumesName));
            const std::string gameText = buffer.GetText();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalEditorCostumesName));

            ReplaceGameFile(gameCostumes, gameText);
            buffer.SaveToFile(m_editor.ProgramFile(EditorCostumesName));
            buffer.Clear();
        }
        m_editor.View().ShowMessage(std::string(RestoredMessage));
    } else {
        m_editor.View().ShowMessage(std::string(NotFoundMessage));
    }
    m_editor.LoadCharacterCostume(m_editor.State().CharacterName);
}

void GameInstallation::InstallMultiplayerTemplate()
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(std::string(TemplateNotFoundMessage));
        return;
    }
    {
        const EditorLock lock = m_editor.LockFiles();
        const std::filesystem::path target = GameFile(GameTemplateName);
        TextBuffer& buffer = m_editor.Buffer();
        buffer.LoadFromFile(m_editor.ProgramFile(TemplateName));
        ReplaceGameFile(target, buffer.GetText());
        buffer.Clear();
    }
    m_editor.View().ShowMessage(std::string(TemplateDoneMessage));
}

void GameInstallation::StartGame()
{
    if (GameRunning() || !FindGameFolder())
        return;
    const std::filesystem::path game = GameFile(GameExecutableName);
    try {
        m_startedGame = StartDetached({.Program = game,
                                       .Arguments = {},
                                       .WorkingDirectory = game.parent_path(),
                                       .WinePrefix = m_winePrefix});
    } catch (const std::system_error& error) {
        throw EditorError("Cannot start the game \"" + PathText(game) + "\". " + error.what());
    }
}

} // namespace nb
