#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

// How many dated backups of one file are kept; older ones are removed.
inline constexpr std::size_t DatedBackupsKept = 10;

// A dated backup's name taken apart: <File>.<Stamp>[-<Number>].bak.
struct DatedBackupName
{
    std::string File;         // the name of the file it keeps
    std::string Stamp;        // YYYYMMDD-HHMMSS, local time
    unsigned long Number = 1; // the same-second number; 1 for none
};

// The parts of a file name when it is one of the editor's dated backups; nothing otherwise.
std::optional<DatedBackupName> ParseDatedBackupName(std::string_view name);

// The one-time backup of a file: <name>.bak beside it, kept before the editor first replaces
// the file.
std::filesystem::path FirstBackupOf(const std::filesystem::path& file);

// What a file found on disk is as one of the editor's backups: the file it keeps (beside it,
// spelled as the system spells the backup's path) and, for a dated backup, its name's parts;
// nothing when it is neither a dated backup nor a one-time <name>.bak.
struct BackupPath
{
    std::filesystem::path Original;
    std::optional<DatedBackupName> Dated; // nothing: the one-time <name>.bak
};
std::optional<BackupPath> ReadBackupPath(const std::filesystem::path& backup);

// Keeps bytes the caller read from the file (and means to keep, however the file changed since)
// beside it as <name>.<YYYYMMDD-HHMMSS>.bak (local time; a second one within the same second
// gets "-2", "-3" ... after the time), written safely with the file's permissions (see
// ReplaceFileContentsAs), then removes all but the DatedBackupsKept newest dated backups of that
// file, never the one just written. Newest is by name, and a new name never sorts before one
// already there: when the latest backup carries this time or a later one (a clock that was
// ahead), the new one takes that time with the next number. The one-time <name>.bak is never
// touched. Returns the backup's path.
// Throws EditorError naming the backup and the reason when it cannot be written; the file
// itself is untouched either way. A failure to remove an old backup is not an error.
std::filesystem::path KeepDatedBackup(const std::filesystem::path& file, std::string_view bytes);

} // namespace nb
