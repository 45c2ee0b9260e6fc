#pragma once

#include "game/BackedUpFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The working file that records why each dated backup exists.
inline constexpr std::string_view BackupRecordName = "BackupCauses.txt";

// The cause the one-time <name>.bak has; it needs no record.
inline constexpr std::string_view FirstBackupCause = "kept once before the first change";

// One file a command changed, and what Put back gives it back from.
struct RecordedFile
{
    BackedUpFile Of = BackedUpFile::GameCostumes;
    std::filesystem::path Original;
    // The dated backup of what it held. None (the game's costume file only): it held what Save
    // renders from the same command's backup of the editor's costume file.
    std::optional<std::filesystem::path> Backup;
};

// A command that replaced files, as the record holds it.
struct RecordedCommand
{
    std::string Cause; // "before Save Juni"
    std::vector<RecordedFile> Files;
};

// The commands the record holds, oldest first. A missing, unreadable, oversized or damaged
// record holds what can be read of it, perhaps nothing: never an error.
std::vector<RecordedCommand> ReadBackupRecord(const std::filesystem::path& record);

// Adds the command to the record (nothing for a command without files) and drops the commands
// none of whose backups is left, written safely. Throws EditorError naming the record and the
// reason when it cannot be written; the record is then as it was.
void RecordBackups(const std::filesystem::path& record, const RecordedCommand& command);

// The record written for a command that is about to replace files (see RecordBackups): dropped
// without Keep, as when the command fails before it has changed a file, it puts the record back
// as it was, so that a command that changes nothing leaves nothing.
class RecordChange
{
public:
    // Throws as RecordBackups does.
    RecordChange(std::filesystem::path record, const RecordedCommand& command);
    ~RecordChange();
    RecordChange(const RecordChange&) = delete;
    RecordChange& operator=(const RecordChange&) = delete;

    // The command has changed its files: the record stays.
    void Keep() { m_kept = true; }

private:
    std::filesystem::path m_record;
    bool m_existed = false;
    std::optional<std::string> m_before; // nothing: none, or none that could be read
    bool m_kept = false;
};

// The recorded command that kept this backup, if one did.
std::optional<RecordedCommand> CommandKeeping(const std::vector<RecordedCommand>& commands,
                                              const std::filesystem::path& backup);

// Whether the two paths name one backup as the record and a folder listing spell it.
bool SameBackupPath(const std::filesystem::path& a, const std::filesystem::path& b);

// What SameBackupPath compares: two paths name one backup when their keys are equal, so that a
// long list is matched to the record through a table.
std::filesystem::path::string_type BackupPathKey(const std::filesystem::path& backup);

} // namespace nb
