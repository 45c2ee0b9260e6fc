#include "game/BackupPutBack.h"

#include "core/Editor.h"
#include "core/EditorError.h"
#include "core/FileChange.h"
#include "core/FileErrors.h"
#include "game/Backups.h"
#include "game/GameFileReplace.h"
#include "game/GameInstallation.h"
#include "platform/HostPath.h"
#include "platform/SaveFormat.h"

#include <optional>
#include <system_error>

namespace nb {
namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + PathText(path) + "\"";
}

// Why the bytes cannot be what the file holds, or "" when they can.
std::string DamageOf(const Backup& backup, std::string_view bytes)
{
    if (backup.Of == BackedUpFile::SavedGame)
        return bytes.starts_with(SaveHeader) ? "" : "it does not begin as a saved game does";
    if (bytes.empty())
        return "it is empty";
    if (bytes.find('\0') != std::string_view::npos)
        return "it holds binary data, not text";
    if (backup.Of != BackedUpFile::MultiplayerTemplate && CharactersParts(bytes).empty())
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

// Puts the bytes in place; returns the dated backup of what the file held, if it held anything.
std::optional<std::filesystem::path> Replace(const Backup& backup, const std::string& bytes,
                                             const std::optional<std::string>& current)
{
    // Staged first, so that a file that cannot be written leaves no new backup behind.
    std::optional<FileChange> change;
    if (IsGameFile(backup.Of))
        change.emplace(StageGameFile(backup.Original, bytes, current).Change);
    else
        change.emplace(backup.Original, bytes);
    std::optional<std::filesystem::path> kept;
    if (current)
        kept = KeepDatedBackup(backup.Original, *current);
    change->Commit();
    return kept;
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
    bool changed = false;
    const std::string message = [&]() -> std::string {
        const EditorLock lock = editor.LockFiles();
        const std::string bytes = ReadTextFileBytes(backup.File);
        if (const std::string damage = DamageOf(backup, bytes); !damage.empty())
            throw EditorError("Cannot put back " + Quoted(backup.File) + ": " + damage + ". " +
                              Quoted(backup.Original) + " was not changed.");
        const std::optional<std::string> current = ReadIfFile(backup.Original);
        if (current == bytes)
            return Quoted(backup.Original) + " already holds what " + Quoted(backup.File) +
                   " keeps. Nothing was changed.";
        const std::optional<std::filesystem::path> kept = Replace(backup, bytes, current);
        changed = true;
        std::string done =
            "Done! " + Quoted(backup.File) + " is put back as " + Quoted(backup.Original) + ".";
        if (kept)
            done += "\nThe file as it was is kept as \"" + PathText(kept->filename()) + "\".";
        return done;
    }();
    editor.View().ShowMessage(message);
    if (changed && backup.Of == BackedUpFile::EditorCostumes &&
        editor.State().SaveMode == CostumesMode)
        editor.LoadCharacterCostume(editor.State().CharacterName);
}

} // namespace nb
