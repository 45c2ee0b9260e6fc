#include "game/GameInstallation.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileFile.h"
#include "game/Backups.h"
#include "game/CostumeSaveCheck.h"
#include "game/CostumeSections.h"
#include "game/GameFileReplace.h"
#include "game/GameFolder.h"
#include "game/GameStarter.h"
#include "game/WrittenLine.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/RunningProgram.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>
#include <tuple>
#include <vector>

namespace nb {
namespace {

constexpr std::string_view NotFoundMessage =
    "ERROR: Nebulark Directory Not found! Changes not saved!";
constexpr std::string_view StartNotFoundMessage =
    "ERROR: Nebulark Directory Not found! Nebulark not started!";
constexpr std::string_view RestoredMessage = "Done! Original costumes restored";
constexpr std::string_view TemplateNotFoundMessage = "Nebulark DIR not. Nebulark not installed?";
constexpr std::string_view TemplateDoneMessage =
    "Done! Character changing now supported on this server";

constexpr std::string_view AppliedMessage = "Done: Looks applied successfully!";
constexpr std::string_view NothingToApplyMessage =
    "Nothing to apply: the chosen characters already wear these looks. No file was changed.";

constexpr std::string_view OriginalGameCostumesName = "OriginalInis\\Costumes.ini";
constexpr std::string_view OriginalEditorCostumesName = "OriginalInis\\EditorCostumes.ini";
constexpr std::string_view TemplateName = "mpnewcharacter.nb";

// The shipped game costume file, or nothing when it cannot be read: the save then compares
// with the game's own file alone.
std::optional<std::string> ReadIfPossible(const std::filesystem::path& file)
{
    try {
        return ReadTextFileBytes(file);
    } catch (const EditorError&) {
        return std::nullopt;
    }
}

// The file's bytes when it is a regular file; nothing when it is missing or anything else, whose
// replacement then fails on its own.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        return std::nullopt;
    return ReadTextFileBytes(file);
}

// The backups a command kept, in the order it kept them.
std::vector<std::filesystem::path> Kept(std::initializer_list<std::optional<std::filesystem::path>> backups)
{
    std::vector<std::filesystem::path> kept;
    for (const std::optional<std::filesystem::path>& backup : backups) {
        if (backup)
            kept.push_back(*backup);
    }
    return kept;
}

// What a message adds when a command replaced parts in the game's file that the editor did not
// write (see PartsReplaced): which, one a line. "" when there were none.
std::string ReplacedPartsNote(const std::vector<std::string>& replacedParts)
{
    if (replacedParts.empty())
        return "";
    std::string note = "\n\nParts the editor did not write were replaced; the backup keeps them:";
    for (const std::string& part : replacedParts)
        note += "\n" + part;
    return note;
}

// What applying the looks changes, one line per character ("Juni: head pl_female2_head (was
// ku_kym_head_gen)"), each line starting with a line break; "" when nothing changes.
std::string LookChanges(const std::filesystem::path& editorCostumes, const Looks& looks)
{
    const ProfileFile costumes(editorCostumes);
    std::string changes;
    for (const CharacterLook& look : looks) {
        const std::string section = CostumeSection(look.Key);
        std::string parts;
        for (const auto& [kind, key, nickname] :
             {std::tuple{"head", HeadKey, &look.Head}, std::tuple{"body", BodyKey, &look.Body}}) {
            const std::string now = costumes.ReadString(section, key, "");
            if (now == *nickname)
                continue;
            parts += (parts.empty() ? " " : ", ") + std::string(kind) + " " + *nickname +
                     (now.empty() ? "" : " (was " + now + ")");
        }
        if (!parts.empty())
            changes += "\n" + look.Key + ":" + parts;
    }
    return changes;
}

// Puts the game's file and then the editor's in place, both staged before: a full disk or a
// failed write has then changed neither. When the editor's file cannot follow, the game's is
// put back as it was (before, or removed when there was none), so the two never disagree.
void CommitInStep(FileChange& game, FileChange& editor, const std::optional<std::string>& before)
{
    game.Commit();
    try {
        editor.Commit();
    } catch (const EditorError& error) {
        try {
            if (before) {
                ReplaceFileContents(game.File(), *before);
            } else {
                std::filesystem::remove(game.File());
            }
        } catch (const std::exception& putBack) {
            throw EditorError(std::string(error.what()) + "\nThe game's costume file \"" +
                              PathText(game.File()) + "\" could not be put back as it was: " +
                              putBack.what());
        }
        throw;
    }
}

} // namespace

GameInstallation::GameInstallation(Editor& editor, UserPlaces places)
    : m_editor(editor), m_places(std::move(places))
{
}

std::string GameInstallation::NotFound(std::string_view firstLine) const
{
    return std::string(firstLine) + DescribeSearch(m_location, m_places.Home);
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
    m_location = {};
    m_location = LocateGameWhileBusy(m_places, m_editor.View());
    m_editor.SetGameFolder(m_location.Folder.value_or(""));
    return m_location.Found();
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
        const EditorState& state = m_editor.State();
        const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
        return WriteCostumeFiles(
                   CostumeWritten(editorCostumes, state.CharacterName, state.HeadValue,
                                  state.BodyValue),
                   "Done: " + state.CharacterName + " Saved successfully!")
            .Message;
    }();
    m_editor.View().ShowMessage(message);
}

void GameInstallation::ApplyLooks(const Looks& looks)
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(NotFound(NotFoundMessage));
        return;
    }
    const CostumesWritten result = [this, &looks]() -> CostumesWritten {
        const EditorLock lock = m_editor.LockFiles();
        if (std::optional<std::string> refusal = EditorCostumesRefusal(m_editor))
            return {std::move(*refusal), false};
        const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
        const std::string changes = LookChanges(editorCostumes, looks);
        if (changes.empty())
            return {std::string(NothingToApplyMessage), false};
        return WriteCostumeFiles(CostumeWritten(editorCostumes, looks),
                                 std::string(AppliedMessage) + changes);
    }();
    m_editor.View().ShowMessage(result.Message);

    // The window shows the look the character now wears; a part picked and not saved stays
    // shown when nothing was written.
    const EditorState& state = m_editor.State();
    if (result.Written && state.SaveMode == CostumesMode &&
        std::any_of(looks.begin(), looks.end(),
                    [&state](const CharacterLook& look) { return look.Key == state.CharacterName; }))
        m_editor.LoadCharacterCostume(state.CharacterName);
}

GameInstallation::CostumesWritten
GameInstallation::WriteCostumeFiles(const std::string& editorAfter, const std::string& doneLine)
{
    const std::filesystem::path gameCostumes = m_location.File(GameCostumesName);
    const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
    TextBuffer& buffer = m_editor.Buffer();

    // What the editor would have written into the game before this command: anything else in
    // the game's file (a hand edit, a mod) is kept as a dated backup.
    const std::string gameBefore = RenderGameCostumes(buffer, editorCostumes);
    const std::string gameAfter = RenderGameCostumesText(buffer, editorAfter);
    const std::optional<std::string> gameFileBefore = ReadIfPresent(gameCostumes);
    if (std::optional<std::string> refusal = LostSectionsRefusal(
            m_editor, gameAfter, ReadIfPossible(m_editor.ProgramFile(OriginalGameCostumesName)),
            gameFileBefore))
        return {std::move(*refusal), false};

    StagedGameFile gameChange = StageGameFile(gameCostumes, gameAfter, gameBefore);
    FileChange editorChange(editorCostumes, editorAfter);
    CommitInStep(gameChange.Change, editorChange, gameFileBefore);
    return {doneLine + "\n" +
                WrittenLine(gameCostumes, Kept({gameChange.DatedBackup}), m_places.Home) +
                ReplacedPartsNote(gameChange.DatedBackup
                                      ? PartsReplaced(*gameFileBefore, gameBefore, gameAfter)
                                      : std::vector<std::string>{}),
            true};
}

void GameInstallation::RestoreOriginalCostumes()
{
    if (FindGameFolder()) {
        std::string note;
        {
            const EditorLock lock = m_editor.LockFiles();
            const std::filesystem::path gameCostumes = m_location.File(GameCostumesName);
            TextBuffer& buffer = m_editor.Buffer();
            const std::optional<std::string> gameBefore = EditorsRendering();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalGameCostumesName));
            const std::string gameText = buffer.GetText();
            buffer.LoadFromFile(m_editor.ProgramFile(OriginalEditorCostumesName));

            const std::optional<std::string> gameFileBefore = ReadIfPresent(gameCostumes);
            const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
            const std::optional<std::string> editorFileBefore = ReadIfPresent(editorCostumes);
            StagedGameFile gameChange = StageGameFile(gameCostumes, gameText, gameBefore);
            FileChange editorChange(editorCostumes, buffer.GetText());
            // The player's own costumes would be gone for good: the shipped file is no copy of
            // them, as the game file's first backup is of the game's.
            std::optional<std::filesystem::path> editorBackup;
            if (editorFileBefore && *editorFileBefore != buffer.GetText())
                editorBackup = KeepDatedBackup(editorCostumes, *editorFileBefore);
            CommitInStep(gameChange.Change, editorChange, gameFileBefore);
            note = "\n" +
                   WrittenLine(gameCostumes, Kept({gameChange.DatedBackup, editorBackup}),
                               m_places.Home) +
                   ReplacedPartsNote(gameChange.DatedBackup
                                         ? PartsReplaced(*gameFileBefore, gameBefore, gameText)
                                         : std::vector<std::string>{});
            buffer.Clear();
        }
        m_editor.View().ShowMessage(std::string(RestoredMessage) + note);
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
    std::string note;
    {
        const EditorLock lock = m_editor.LockFiles();
        const std::filesystem::path target = m_location.File(GameTemplateName);
        TextBuffer& buffer = m_editor.Buffer();
        buffer.LoadFromFile(m_editor.ProgramFile(TemplateName));
        note = "\n" + WrittenLine(target, Kept({ReplaceGameFile(target, buffer.GetText(),
                                                                 buffer.GetText())}),
                                   m_places.Home);
        buffer.Clear();
    }
    m_editor.View().ShowMessage(std::string(TemplateDoneMessage) + note);
}

bool GameInstallation::GameRunsNow()
{
    if (GameRunning())
        return true;
    if (!FindGameFolder())
        return false;
    try {
        return IsProgramRunning(m_location.File(GameExecutableName), m_location.WinePrefix);
    } catch (const EditorError&) {
        return false; // a game folder that names no file runs no program either
    }
}

bool GameInstallation::StartGame()
{
    if (GameRunning())
        return false;
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(NotFound(StartNotFoundMessage));
        return false;
    }
    m_start = GameStarter(m_location);
    return true;
}

bool GameInstallation::FollowGameStart()
{
    const std::optional<std::string> message = m_start.FollowEnd();
    if (message)
        m_editor.View().ShowMessage(*message);
    return message.has_value();
}

} // namespace nb
