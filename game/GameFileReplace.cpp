#include "game/GameFileReplace.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "game/Backups.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <system_error>
#include <vector>

namespace nb {
namespace {

// Keeps the file as <name>.bak unless a .bak is there already; returns the backup when it wrote
// one.
std::optional<std::filesystem::path> KeepBackupOnce(const std::filesystem::path& file,
                                                    std::string_view bytes)
{
    const std::filesystem::path backup = FirstBackupOf(file);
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
        ReplaceFileContentsAs(backup, bytes, file);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(backup, error);
    }
    return backup;
}

void RemoveAll(const std::vector<std::filesystem::path>& files)
{
    std::error_code ignored;
    for (const std::filesystem::path& file : files)
        std::filesystem::remove(file, ignored);
}

} // namespace

StagedGameFile StageGameFile(const std::filesystem::path& file, std::string_view text,
                             std::optional<std::string_view> editorsOwn,
                             const std::filesystem::path& gameFolder)
{
    RefuseLinkLeadingOut(file, gameFolder, "the game's folder");
    std::error_code ignored;
    // A folder in the file's place has nothing to keep; its replacement fails on its own.
    if (!std::filesystem::is_regular_file(file, ignored))
        return {FileChange(file, text), std::nullopt, std::nullopt};
    // Windows refuses to replace a read-only file; POSIX would let the rename through.
    RefuseReadOnly(file);
    const std::string bytes = ReadTextFileBytes(file);
    // Backups written here belong to this change alone: a command that fails before it
    // commits (a full disk) takes them away again.
    std::vector<std::filesystem::path> written;
    std::optional<std::filesystem::path> firstBackup;
    std::optional<std::filesystem::path> datedBackup;
    try {
        firstBackup = KeepBackupOnce(file, bytes);
        if (firstBackup)
            written.push_back(*firstBackup);
        if (bytes != text && (!editorsOwn || bytes != *editorsOwn)) {
            datedBackup = KeepDatedBackup(file, bytes);
            written.push_back(*datedBackup);
        }
        FileChange change(file, text);
        for (std::filesystem::path& backup : written)
            change.RemoveUnlessCommitted(std::move(backup));
        return {std::move(change), std::move(firstBackup), std::move(datedBackup)};
    } catch (...) {
        RemoveAll(written);
        throw;
    }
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
