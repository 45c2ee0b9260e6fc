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

GameInstallation::GameInstallation(Editor& editor, UserPlaces places)
    : m_editor(editor), m_places(std::move(places))
{
}

std::filesystem::path GameInstallation::GameFile(std::string_view gameName) const
{
    return nb::GameFile(m_lookup.WinePrefix, m_editor.State().GameFolder, gameName);
}

std::string GameInstallation::NotFound(std::string_view firstLine) const
{
    return std::string(firstLine) + DescribeSearch(m_lookup, m_places.Home);
}

std::optional<std::string> GameInstallation::EditorsRendering()
{
    const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(editorCostumes, ignored))
        return std::nullopt;
    try {
        return RenderGameCostumes(m_editor.Buffer(), editorCostumes);
    } catch (const EditorError&) {
        // Unreadable: nothing is known to be the editor's own, so the game's file is kept.
        return std::nullopt;
    }
}

bool GameInstallation::FindGameFolder()
{
    m_lookup = {};
    m_lookup = LocateGameWhileBusy(m_places, m_editor.View());
    m_editor.SetGameFolder(m_lookup.Folder.value_or(""));
    return m_lookup.Folder.has_value();
}

void GameInstallation::SaveToGameCostumes()
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(NotFound(NotFoundMessage));
        return;
    }
    // The lock is let go before any message: a box left open must not hold another editor up.
    const std::string message = [this]() -> std::string {
        const EditorLock lock = m_editor.LockFiles();
        if (std::optional<std::string> refusal = CostumeSaveRefusal(m_editor))
            return std::move(*refusal);
        const std::filesystem::path gameCostumes = GameFile(GameCostumesName);
        const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
        const std::string editorBefore = ReadTextFileBytes(editorCostumes);

        // What the editor would have written into the game before this save: anything else in
        // the game's file (a hand edit, a mod) is kept as a dated backup.
        const std::string gameBefore = RenderGameCostumes(m_editor.Buffer(), editorCostumes);

        const EditorState& state = m_editor.State();
        WriteCostume(editorCostumes, state.CharacterName, state.HeadValue, state.BodyValue);
        try {
            ReplaceGameFile(gameCostumes, RenderGameCostumes(m_editor.Buffer(), editorCostumes),
                            gameBefore);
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
            const std::optional<std::string> gameBefore = EditorsRendering();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalGameCostumesName));
            const std::string gameText = buffer.GetText();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalEditorCostumesName));

            ReplaceGameFile(gameCostumes, gameText, gameBefore);
            buffer.SaveToFile(m_editor.WorkingFile(EditorCostumesName));
            buffer.Clear();
        }
        m_editor.View().ShowMessage(std::string(RestoredMessage));
    } else {
        m_editor.View().ShowMessage(NotFound(NotFoundMessage));
    }
    m_editor.LoadCharacterCostume(m_editor.State().CharacterName);
}

void GameInstallation::InstallMultiplayerTemplate()
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(NotFound(TemplateNotFoundMessage));
        return;
    }
    {
        const EditorLock lock = m_editor.LockFiles();
        const std::filesystem::path target = GameFile(GameTemplateName);
        TextBuffer& buffer = m_editor.Buffer();
        buffer.LoadFromFile(m_editor.ProgramFile(TemplateName));
        ReplaceGameFile(target, buffer.GetText(), buffer.GetText());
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
                                       .WinePrefix = m_lookup.WinePrefix});
    } catch (const std::system_error& error) {
        throw EditorError("Cannot start the game \"" + PathText(game) + "\". " + error.what());
    }
}

} // namespace nb
