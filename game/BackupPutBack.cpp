#include "game/BackupPutBack.h"

#include "core/Editor.h"
#include "core/EditorError.h"
#include "core/FileChange.h"
#include "core/FileErrors.h"
#include "game/Backups.h"
#include "game/CostumeSections.h"
#include "game/GameFileReplace.h"
#include "game/GameInstallation.h"
#include "platform/HostPath.h"
#include "tools/nbcodec/SaveFormat.h"

#include <optional>
#include <system_error>
#include <utility>

namespace nb {
namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + PathText(path) + "\"";
}

// Why the bytes cannot be what the file holds, or "" when they can.
std::string DamageOf(const Backup& backup, std::string_view bytes)
{
    if (backup.Of == BackedUpFile::SavedGame) {
        const std::optional<std::string> text = DecodeSave(bytes);
        if (!text)
            return "it does not begin as a saved game does";
        return SectionParts(*text, "Player", "Trent") ? "" : "it holds no [Player] section";
    }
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

// The folder the file may link within, and its name for the message: the game's (as the last
// lookup found it; without the game, the file's own), or the editor's working folder.
std::pair<std::filesystem::path, std::string_view>
HomeOf(const Backup& backup, const Editor& editor, const GameInstallation& game)
{
    switch (backup.Of) {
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
    return {backup.Original.parent_path(), "its folder"};
}

// Puts the bytes in place; returns the dated backup of what the file held, if it held anything.
std::optional<std::filesystem::path> Replace(const Backup& backup, const std::string& bytes,
                                             const std::optional<std::string>& current,
                                             const std::filesystem::path& home)
{
    // Staged first, so that a file that cannot be written leaves no new backup behind.
    std::optional<FileChange> change;
    if (IsGameFile(backup.Of))
        change.emplace(StageGameFile(backup.Original, bytes, current, home).Change);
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
        // Checked before anything of the file is read or kept; the game's folder is the one
        // GameRunsNow has just looked up.
        const auto [home, homeName] = HomeOf(backup, editor, game);
        RefuseLinkLeadingOut(backup.Original, home, homeName);
        const std::string bytes = ReadTextFileBytes(backup.File);
        if (const std::string damage = DamageOf(backup, bytes); !damage.empty())
            throw EditorError("Cannot put back " + Quoted(backup.File) + ": " + damage + ". " +
                              Quoted(backup.Original) + " was not changed.");
        const std::optional<std::string> current = ReadIfFile(backup.Original);
        if (current == bytes)
            return Quoted(backup.Original) + " already holds what " + Quoted(backup.File) +
                   " keeps. Nothing was changed.";
        const std::optional<std::filesystem::path> kept = Replace(backup, bytes, current, home);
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
