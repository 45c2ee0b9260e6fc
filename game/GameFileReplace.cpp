#include "game/GameFileReplace.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "game/Backups.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/ReadOnly.h"

#include <system_error>

namespace nb {
namespace {

// Returns the backup when it was written now; nothing when one was there already.
std::optional<std::filesystem::path> KeepBackupOnce(const std::filesystem::path& file,
                                                    std::string_view bytes)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(backup, ignored);
    if (std::filesystem::is_regular_file(status))
        return std::nullopt;
    if (std::filesystem::exists(status) ||
        std::filesystem::is_symlink(std::filesystem::symlink_status(backup, ignored)))
        throw EditorError(
            "Cannot keep the backup \"" + PathText(backup) + "\" of \"" + PathText(file) +
            "\": " + (std::filesystem::is_directory(status) ? "a folder" : "something") +
            " of that name is in the way. Nothing was changed; move it away and "
            "try again.");
    try {
        ReplaceFileContents(backup, bytes);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(backup, error);
    }
    return backup;
}

} // namespace

StagedGameFile StageGameFile(const std::filesystem::path& file, std::string_view text,
                             std::optional<std::string_view> editorsOwn)
{
    std::optional<std::filesystem::path> firstBackup;
    std::optional<std::filesystem::path> datedBackup;
    std::error_code ignored;
    // A folder in the file's place has nothing to keep; its replacement fails on its own.
    if (std::filesystem::is_regular_file(file, ignored)) {
        // Windows refuses to replace a read-only file; POSIX would let the rename through.
        if (IsReadOnlyFile(file))
            throw EditorError("Cannot create file \"" + PathText(file) +
                              "\". The file is read-only, so it was left as it is; make it "
                              "writable to let the editor change it.");
        const std::string bytes = ReadTextFileBytes(file);
        firstBackup = KeepBackupOnce(file, bytes);
        if (bytes != text && (!editorsOwn || bytes != *editorsOwn))
            datedBackup = KeepDatedBackup(file, bytes);
    }
    return {FileChange(file, text), std::move(firstBackup), std::move(datedBackup)};
}

void CommitInStep(FileChange& first, FileChange& second,
                  const std::optional<std::string>& firstBefore)
{
    first.Commit();
    try {
        second.Commit();
    } catch (const EditorError& error) {
        try {
            if (firstBefore) {
                ReplaceFileContents(first.File(), *firstBefore);
            } else {
                std::filesystem::remove(first.File());
            }
        } catch (const std::exception& putBack) {
            throw EditorError(std::string(error.what()) + "\nThe game's costume file \"" +
                              PathText(first.File()) +
                              "\" could not be put back as it was: " + putBack.what());
        }
        throw;
    }
}

} // namespace nb
