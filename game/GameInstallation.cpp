#include "game/GameInstallation.h"

#include "catalogue/LookPreview.h"
#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileFile.h"
#include "core/ShippedFiles.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "game/CostumeSaveCheck.h"
#include "game/CostumeSections.h"
#include "game/GameFileReplace.h"
#include "game/GameFolder.h"
#include "game/WrittenLine.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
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
constexpr std::string_view RestoredMessage = "Done! Original costumes restored";
constexpr std::string_view TemplateNotFoundMessage = "Nebulark DIR not. Nebulark not installed?";
constexpr std::string_view TemplateDoneMessage =
    "Done! Character changing now supported on this server";

constexpr std::string_view AppliedMessage = "Done: Looks applied successfully!";
constexpr std::string_view NothingToApplyMessage =
    "Nothing to apply: the chosen characters already wear these looks. No file was changed.";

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
std::vector<std::filesystem::path>
Kept(std::initializer_list<std::optional<std::filesystem::path>> backups)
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

// What a command that replaces both costume files records (see RecordBackups): the dated
// backups it kept, and the game's file as Save renders the editor's backup when that file held
// the editor's own rendering and so got no backup of its own.
RecordedCommand CostumeFilesCommand(std::string cause, const std::filesystem::path& gameCostumes,
                                    const std::optional<std::string>& gameFileBefore,
                                    const StagedGameFile& gameChange,
                                    const std::filesystem::path& editorCostumes,
                                    const std::optional<std::filesystem::path>& editorBackup)
{
    RecordedCommand command{std::move(cause), {}};
    if (editorBackup)
        command.Files.push_back({BackedUpFile::EditorCostumes, editorCostumes, editorBackup});
    if (gameChange.DatedBackup)
        command.Files.push_back({BackedUpFile::GameCostumes, gameCostumes, gameChange.DatedBackup});
    else if (editorBackup && gameFileBefore)
        command.Files.push_back({BackedUpFile::GameCostumes, gameCostumes, std::nullopt});
    return command;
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
    const CostumesWritten result = [this]() -> CostumesWritten {
        const EditorLock lock = m_editor.LockFiles();
        if (std::optional<std::string> refusal = CostumeSaveRefusal(m_editor))
            return {std::move(*refusal), false};
        const EditorState& state = m_editor.State();
        const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
        return WriteCostumeFiles(
            CostumeWritten(editorCostumes, state.CharacterName, state.HeadValue, state.BodyValue),
            "Done: " + state.CharacterName + " Saved successfully!",
            "before Save " + state.CharacterName);
    }();
    if (result.Written)
        m_editor.TakeAsSaved();
    m_editor.View().ShowMessage(result.Message);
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
                                 std::string(AppliedMessage) + changes, "before Apply looks");
    }();
    m_editor.View().ShowMessage(result.Message);

    // The window shows the look the character now wears; a part picked and not saved stays
    // shown when nothing was written.
    const EditorState& state = m_editor.State();
    if (result.Written && state.SaveMode == CostumesMode &&
        std::any_of(looks.begin(), looks.end(), [&state](const CharacterLook& look) {
            return look.Key == state.CharacterName;
        }))
        m_editor.LoadCharacterCostume(state.CharacterName);
}

GameInstallation::CostumesWritten
GameInstallation::WriteCostumeFiles(const std::string& editorAfter, const std::string& doneLine,
                                    const std::string& cause)
{
    const std::filesystem::path gameCostumes = m_location.File(GameCostumesName);
    const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
    TextBuffer& buffer = m_editor.Buffer();

    // What the editor would have written into the game before this command: anything else in
    // the game's file (a hand edit, a mod) is kept as a dated backup.
    const std::string gameBefore = RenderGameCostumes(buffer, editorCostumes);
    const std::optional<std::string> shipped =
        ReadIfPossible(m_editor.ProgramFile(ShippedGameCostumesName));
    if (std::optional<std::string> refusal =
            LostSectionsRefusal(m_editor, RenderGameCostumesText(buffer, editorAfter), shipped))
        return {std::move(*refusal), false};

    // A mod's sections, or a game update's, stay in the game: the editor's file takes them in.
    const std::optional<std::string> gameFileBefore = ReadIfPresent(gameCostumes);
    const SectionsTaken taken = gameFileBefore ? TakeSectionsOf(*gameFileBefore, editorAfter)
                                               : SectionsTaken{editorAfter, {}};
    const std::string gameAfter = RenderGameCostumesText(buffer, taken.EditorText);

    // The shipped file that Restore wrote is the editor's own as much as its rendering.
    const std::string_view editorsOwn =
        shipped && gameFileBefore == shipped ? std::string_view(*shipped) : gameBefore;
    std::vector<std::string_view> ownTexts{gameBefore};
    if (shipped)
        ownTexts.push_back(*shipped);
    return {doneLine + "\n" +
                CommitCostumeFiles(gameFileBefore, gameAfter, editorsOwn, taken, ownTexts, cause),
            true};
}

std::string GameInstallation::CommitCostumeFiles(const std::optional<std::string>& gameFileBefore,
                                                 std::string_view gameText,
                                                 std::optional<std::string_view> editorsOwn,
                                                 const SectionsTaken& taken,
                                                 std::span<const std::string_view> ownTexts,
                                                 const std::string& cause)
{
    const std::filesystem::path gameCostumes = m_location.File(GameCostumesName);
    const std::filesystem::path editorCostumes = m_editor.WorkingFile(EditorCostumesName);
    StagedGameFile gameChange =
        StageGameFile(gameCostumes, gameText, editorsOwn, m_location.FolderPath());
    FileChange editorChange(editorCostumes, taken.EditorText);
    // Kept so that Put back can undo the whole command, the editor's file with the game's.
    const std::optional<std::string> editorFileBefore = ReadIfPresent(editorCostumes);
    std::optional<std::filesystem::path> editorBackup;
    if (editorFileBefore && *editorFileBefore != taken.EditorText) {
        editorBackup = KeepDatedBackup(editorCostumes, *editorFileBefore);
        editorChange.RemoveUnlessCommitted(*editorBackup);
    }
    RecordChange recorded(m_editor.WorkingFile(BackupRecordName),
                          CostumeFilesCommand(cause, gameCostumes, gameFileBefore, gameChange,
                                              editorCostumes, editorBackup));
    CommitInStep(gameChange.Change, editorChange, gameFileBefore);
    recorded.Keep();
    return WrittenLine(gameCostumes,
                       Kept({gameChange.FirstBackup, gameChange.DatedBackup, editorBackup}),
                       m_places.Home) +
           KeptSectionsNote(taken.Taken) +
           ReplacedPartsNote(gameChange.DatedBackup
                                 ? PartsReplaced(*gameFileBefore, ownTexts, gameText)
                                 : std::vector<std::string>{});
}

bool GameInstallation::MayRestoreOver(const std::filesystem::path& gameCostumes)
{
    const std::optional<std::string> game = ReadIfPresent(gameCostumes);
    const std::optional<std::string> shipped =
        ReadIfPossible(m_editor.ProgramFile(ShippedGameCostumesName));
    if (!game || !shipped)
        return true;
    const std::vector<std::string> beyond = PartsBeyondShipped(*game, *shipped, CatalogueOffers);
    return beyond.empty() ||
           m_editor.View().AskToContinue(
               "The game's costume file holds parts that the original costumes the editor "
               "keeps do not know, perhaps from a game update or a mod:" +
               MessageList(beyond) +
               "\n\nRestore puts the original parts in their place (the backup keeps the game's "
               "file). Restore anyway?");
}

void GameInstallation::RestoreOriginalCostumes()
{
    if (!FindGameFolder()) {
        m_editor.View().ShowMessage(NotFound(NotFoundMessage));
        m_editor.LoadCharacterCostume(m_editor.State().CharacterName);
        return;
    }
    const std::filesystem::path gameCostumes = m_location.File(GameCostumesName);
    // Asked before the lock is taken: a box left open must not hold another editor up.
    if (!MayRestoreOver(gameCostumes))
        return;
    std::string note;
    {
        const EditorLock lock = m_editor.LockFiles();
        TextBuffer& buffer = m_editor.Buffer();
        const std::optional<std::string> gameBefore = EditorsRendering();
        const std::string shipped =
            ReadTextFileBytes(m_editor.ProgramFile(ShippedGameCostumesName));
        buffer.LoadFromFile(m_editor.ProgramFile(ShippedEditorCostumesName));
        const std::optional<std::string> gameFileBefore = ReadIfPresent(gameCostumes);
        const SectionsTaken taken = gameFileBefore
                                        ? TakeSectionsOf(*gameFileBefore, buffer.GetText())
                                        : SectionsTaken{buffer.GetText(), {}};
        const std::string gameText =
            taken.Taken.empty() ? shipped : RenderGameCostumesText(buffer, taken.EditorText);

        std::vector<std::string_view> ownTexts{shipped};
        if (gameBefore)
            ownTexts.push_back(*gameBefore);
        // The player's own costumes would be gone for good without the editor's file's backup:
        // the shipped file is no copy of them, as the game file's first backup is of the game's.
        note = "\n" + CommitCostumeFiles(gameFileBefore, gameText, gameBefore, taken, ownTexts,
                                         "before Restore Original costumes");
        buffer.Clear();
    }
    m_editor.View().ShowMessage(std::string(RestoredMessage) + note);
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
        buffer.LoadFromFile(m_editor.ProgramFile(ShippedTemplateName));
        StagedGameFile change =
            StageGameFile(target, buffer.GetText(), buffer.GetText(), m_location.FolderPath());
        std::optional<RecordChange> recorded;
        if (change.DatedBackup)
            recorded.emplace(
                m_editor.WorkingFile(BackupRecordName),
                RecordedCommand{"before Install for Multiplayer",
                                {{BackedUpFile::MultiplayerTemplate, target, change.DatedBackup}}});
        change.Change.Commit();
        if (recorded)
            recorded->Keep();
        note = "\n" +
               WrittenLine(target, Kept({change.FirstBackup, change.DatedBackup}), m_places.Home);
        buffer.Clear();
    }
    m_editor.View().ShowMessage(std::string(TemplateDoneMessage) + note);
}

} // namespace nb
