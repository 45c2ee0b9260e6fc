#pragma once

#include "core/EditorView.h"
#include "game/BackedUpFile.h"
#include "game/CostumeSections.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class Editor;

// Where the backups lie: beside each file they keep.
struct BackupPlaces
{
    std::optional<std::filesystem::path> GameCostumes;        // the game's costumes.ini
    std::optional<std::filesystem::path> MultiplayerTemplate; // the game's exe\mpnewcharacter.nb
    std::optional<std::filesystem::path> EditorCostumes;      // the editor's EditorCostumes.ini
    std::vector<std::filesystem::path> SaveFolders;           // folders of saved games (*.nb)
    std::optional<std::filesystem::path> Record; // why each backup exists (see BackupRecordName)
};

// The places of the editor and of the game as it is found now (looked up afresh off the
// window's thread, see LocateGameWhileBusy): the game's costume file and template, its Saves
// folder, the folder of lastChosenSave (the save chosen last; empty for none) when that is
// elsewhere, the editor's costume file and the record of causes. Without the game, the game's
// files are left out. Throws what LocateGame throws.
BackupPlaces FindBackupPlaces(const Editor& editor, const UserPlaces& places,
                              const std::filesystem::path& lastChosenSave, EditorView& view);

// One backup of a file.
struct Backup
{
    std::filesystem::path File;     // the backup itself
    std::filesystem::path Original; // the file it keeps, beside it
    BackedUpFile Of = BackedUpFile::GameCostumes;
    bool FirstTime = false; // the one-time <name>.bak, not a dated backup
    std::string Time;       // local time, "2026-12-15 09:30:00"
    std::string Order;      // sorts as the backups' ages do (greater is newer)
    // Why it exists: "before Save Juni", "kept once before the first change"; "" when the
    // record does not say.
    std::string Cause;
    // Backups with the same number, not 0, were kept by one command, which Put back undoes.
    std::size_t Command = 0;
    // Every file that command changed, this backup's among them (the game's costume file of a
    // Save or Restore, say, which Put back renders from the editor's backup when it has none).
    std::vector<std::filesystem::path> CommandFiles;
    // Costume files only, once ReadBackupParts has read them: what each story character wears
    // in it (see CharactersParts), or, when that cannot be shown, why ("" otherwise).
    std::vector<CharacterParts> Parts;
    std::string PartsProblem;
};

// Every dated and one-time backup in the places, newest first, the backups of one command
// together where its newest is. A dated backup's time is the one in its name, its cause the
// record's; a one-time backup's the time it was last written. A folder that cannot be read
// counts as holding none. Only names and times are read: no backup is opened, so that a
// thousand are listed at once (see ReadBackupParts). Never throws for what it finds on disk.
std::vector<Backup> ListBackups(const BackupPlaces& places);

// Reads what each story character wears in a costume file's backup into its Parts; one that
// cannot be read, is too large or holds no story character says so in its PartsProblem. Nothing
// for the other files (a saved game needs the codec: see ReadSavedGameParts). Never throws.
void ReadBackupParts(Backup& backup);

// How a player knows the file: "the game's costume file", "a saved game" ...
std::string_view BackedUpFileName(BackedUpFile file);

} // namespace nb
