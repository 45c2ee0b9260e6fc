#include "game/BackupPutBack.h"

#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/EditorError.h"
#include "core/FileChange.h"
#include "core/FileErrors.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "game/CostumeSections.h"
#include "game/GameFileReplace.h"
#include "game/GameInstallation.h"
#include "game/GamePlay.h"
#include "platform/HostPath.h"
#include "platform/SaveFormat.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace nb {
namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + PathText(path) + "\"";
}

// Why the bytes cannot be what the file holds, or "" when they can.
std::string DamageOf(BackedUpFile kind, std::string_view bytes)
{
    if (kind == BackedUpFile::SavedGame) {
        const std::optional<std::string> text = DecodeSave(bytes);
        if (!text)
            return "it does not begin as a saved game does";
        return SectionParts(*text, "Player", "Trent") ? "" : "it holds no [Player] section";
    }
    if (bytes.empty())
        return "it is empty";
    if (bytes.find('\0') != std::string_view::npos)
        return "it holds binary data, not text";
    if (kind != BackedUpFile::MultiplayerTemplate && CharactersParts(bytes).empty())
        return "it holds no character's costume";
    return "";
}

std::optional<std::string> ReadIfFile(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        return std::nullopt;
    return ReadTextFileBytes(file);
}

bool IsGameFile(BackedUpFile file)
{
    return file == BackedUpFile::GameCostumes || file == BackedUpFile::MultiplayerTemplate;
}

// The folder the file may link within, and its name for the message: the game's (as the last
// lookup found it; without the game, the file's own), or the editor's working folder.
std::pair<std::filesystem::path, std::string_view> HomeOf(BackedUpFile kind,
                                                          const std::filesystem::path& original,
                                                          const Editor& editor,
                                                          const GameInstallation& game)
{
    switch (kind) {
    case BackedUpFile::GameCostumes:
    case BackedUpFile::MultiplayerTemplate:
        if (game.LastLookup().Found())
            return {game.LastLookup().FolderPath(), "the game's folder"};
        break;
    case BackedUpFile::EditorCostumes:
        return {editor.WorkingFolder(), "the editor's working folder"};
    case BackedUpFile::SavedGame:
        break;
    }
    return {original.parent_path(), "its folder"};
}

// One file as Put back gives it back.
struct PutBackFile
{
    BackedUpFile Of;
    std::filesystem::path Original;
    std::filesystem::path From; // the backup, or for a rendered file the editor's backup
    bool Rendered = false;      // the game's costume file as Save renders From
    std::string Bytes;
    std::optional<std::string> Current;
};

// The backup's bytes, refused when they cannot be what the file holds.
std::string BackupBytes(BackedUpFile kind, const std::filesystem::path& backup,
                        const std::filesystem::path& original)
{
    std::string bytes = ReadTextFileBytes(backup);
    if (const std::string damage = DamageOf(kind, bytes); !damage.empty())
        throw EditorError("Cannot put back " + Quoted(backup) + ": " + damage + ". " +
                          Quoted(original) + " was not changed.");
    return bytes;
}

// Every file the command that kept the backup changed, as far as its backups are left; the
// backup alone when no command is recorded for it. The game's costume file comes first, so that
// it is the one put back as it was when the editor's cannot follow.
std::vector<PutBackFile> FilesToPutBack(Editor& editor, const Backup& backup, std::string& cause)
{
    const std::optional<RecordedCommand> command =
        CommandKeeping(ReadBackupRecord(editor.WorkingFile(BackupRecordName)), backup.File);
    if (!command)
        return {{backup.Of, backup.Original, backup.File, false,
                 BackupBytes(backup.Of, backup.File, backup.Original), std::nullopt}};
    cause = command->Cause;
    std::vector<PutBackFile> files;
    const auto listed = [&files](const std::filesystem::path& original) {
        return std::any_of(files.begin(), files.end(),
                           [&](const PutBackFile& file) { return file.Original == original; });
    };
    std::error_code ignored;
    for (const RecordedFile& file : command->Files) {
        // The editor writes two files in one command at most; a record that says more is no
        // record of the editor's.
        if (!file.Backup || listed(file.Original) || files.size() == 2 ||
            !std::filesystem::is_regular_file(*file.Backup, ignored))
            continue;
        files.push_back({file.Of, file.Original, *file.Backup, false,
                         BackupBytes(file.Of, *file.Backup, file.Original), std::nullopt});
    }
    const auto editors = std::find_if(files.begin(), files.end(), [](const PutBackFile& file) {
        return file.Of == BackedUpFile::EditorCostumes;
    });
    if (editors != files.end() && files.size() == 1) {
        for (const RecordedFile& file : command->Files) {
            if (!file.Backup && !listed(file.Original)) {
                files.push_back({file.Of, file.Original, editors->From, true,
                                 RenderGameCostumesText(editor.Buffer(), editors->Bytes),
                                 std::nullopt});
                break;
            }
        }
    }
    std::stable_partition(files.begin(), files.end(), [](const PutBackFile& file) {
        return file.Of != BackedUpFile::EditorCostumes;
    });
    return files;
}

// The staged new content: a game file as every game file is (see StageGameFile).
FileChange Staged(const PutBackFile& file, const std::filesystem::path& home)
{
    if (IsGameFile(file.Of))
        return std::move(StageGameFile(file.Original, file.Bytes, file.Current, home).Change);
    return FileChange(file.Original, file.Bytes);
}

std::string Sentence(const PutBackFile& file)
{
    if (file.Rendered)
        return Quoted(file.Original) + " is written as Save writes it from " + Quoted(file.From) +
               ".";
    return Quoted(file.From) + " is put back as " + Quoted(file.Original) + ".";
}

std::string QuotedNames(const std::vector<std::filesystem::path>& files)
{
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i)
        names += std::string(i == 0 ? "" : " and ") + "\"" + PathText(files[i].filename()) + "\"";
    return names;
}

} // namespace

void PutBackBackup(Editor& editor, const GameInstallation& game, GamePlay& play,
                   const Backup& backup)
{
    if (play.RunsNow()) {
        editor.View().ShowMessage("Nebulark is running, and it may write " +
                                  Quoted(backup.Original) +
                                  " again. Close the game, then put the backup back. Nothing "
                                  "was changed.");
        return;
    }
    bool editorsChanged = false;
    const std::string message = [&]() -> std::string {
        const EditorLock lock = editor.LockFiles();
        std::string cause;
        std::vector<PutBackFile> files = FilesToPutBack(editor, backup, cause);
        // Each file's place is checked before anything of it is read or kept; the game's folder
        // is the one RunsNow has just looked up.
        std::vector<std::filesystem::path> homes;
        for (PutBackFile& file : files) {
            const auto [fileHome, fileHomeName] = HomeOf(file.Of, file.Original, editor, game);
            RefuseLinkLeadingOut(file.Original, fileHome, fileHomeName);
            homes.push_back(fileHome);
            file.Current = ReadIfFile(file.Original);
        }
        for (std::size_t i = files.size(); i-- > 0;) {
            if (files[i].Current == files[i].Bytes) {
                files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
                homes.erase(homes.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (files.empty())
            return Quoted(backup.Original) + " already holds what " + Quoted(backup.File) +
                   " keeps. Nothing was changed.";

        // Staged first, so that a file that cannot be written leaves no new backup behind.
        std::vector<FileChange> changes;
        for (std::size_t i = 0; i < files.size(); ++i)
            changes.push_back(Staged(files[i], homes[i]));
        RecordedCommand kept{"before Put back", {}};
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i].Current)
                continue;
            std::filesystem::path backupNow = KeepDatedBackup(files[i].Original, *files[i].Current);
            // A Put back that cannot finish leaves none of its backups behind.
            changes[i].RemoveUnlessCommitted(backupNow);
            kept.Files.push_back({files[i].Of, files[i].Original, std::move(backupNow)});
        }
        RecordChange recorded(editor.WorkingFile(BackupRecordName), kept);
        if (changes.size() == 2)
            CommitInStep(changes[0], changes[1], files[0].Current);
        else
            changes[0].Commit();
        recorded.Keep();
        editorsChanged = std::any_of(files.begin(), files.end(), [](const PutBackFile& file) {
            return file.Of == BackedUpFile::EditorCostumes;
        });

        std::vector<std::filesystem::path> keptNames;
        for (const RecordedFile& file : kept.Files)
            keptNames.push_back(*file.Backup);
        std::string done = "Done! ";
        if (files.size() > 1 || files[0].Rendered)
            done += "Put back what was there " + cause + ":\n";
        for (std::size_t i = 0; i < files.size(); ++i)
            done += (i == 0 ? "" : "\n") + Sentence(files[i]);
        if (!keptNames.empty())
            done += std::string(keptNames.size() == 1 ? "\nThe file as it was is kept as "
                                                      : "\nThe files as they were are kept as ") +
                    QuotedNames(keptNames) + ".";
        return done;
    }();
    editor.View().ShowMessage(message);
    if (editorsChanged && editor.State().SaveMode == CostumesMode)
        editor.LoadCharacterCostume(editor.State().CharacterName);
}

} // namespace nb
