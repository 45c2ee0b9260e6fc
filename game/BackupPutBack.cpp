#include "game/BackupPutBack.h"

#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/EditorError.h"
#include "core/FileChange.h"
#include "core/FileErrors.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "game/GameFileReplace.h"
#include "game/GameInstallation.h"
#include "platform/HostPath.h"
#include "platform/SaveFormat.h"

#include <algorithm>
#include <optional>
#include <system_error>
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
    if (kind == BackedUpFile::SavedGame)
        return bytes.starts_with(SaveHeader) ? "" : "it does not begin as a saved game does";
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
FileChange Staged(const PutBackFile& file)
{
    if (IsGameFile(file.Of))
        return std::move(StageGameFile(file.Original, file.Bytes, file.Current).Change);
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

void PutBackBackup(Editor& editor, GameInstallation& game, const Backup& backup)
{
    if (game.GameRunsNow()) {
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
        for (PutBackFile& file : files)
            file.Current = ReadIfFile(file.Original);
        std::erase_if(files, [](const PutBackFile& file) { return file.Current == file.Bytes; });
        if (files.empty())
            return Quoted(backup.Original) + " already holds what " + Quoted(backup.File) +
                   " keeps. Nothing was changed.";

        // Staged first, so that a file that cannot be written leaves no new backup behind.
        std::vector<FileChange> changes;
        for (const PutBackFile& file : files)
            changes.push_back(Staged(file));
        RecordedCommand kept{"before Put back", {}};
        for (const PutBackFile& file : files) {
            if (file.Current)
                kept.Files.push_back(
                    {file.Of, file.Original, KeepDatedBackup(file.Original, *file.Current)});
        }
        RecordBackups(editor.WorkingFile(BackupRecordName), kept);
        if (changes.size() == 2)
            CommitInStep(changes[0], changes[1], files[0].Current);
        else
            changes[0].Commit();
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
