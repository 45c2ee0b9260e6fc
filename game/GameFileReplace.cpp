#include "game/GameFileReplace.h"

#include "core/FileErrors.h"
#include "platform/FileIo.h"

#include <system_error>

namespace nb {
namespace {

void KeepBackupOnce(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ignored;
    // A folder in the file's place has nothing to keep; its replacement fails on its own.
    if (!std::filesystem::is_regular_file(file, ignored) ||
        std::filesystem::exists(std::filesystem::symlink_status(backup, ignored)))
        return;

    const std::string bytes = ReadTextFileBytes(file);
    try {
        ReplaceFileContents(backup, bytes);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(backup, error);
    }
}

} // namespace

void ReplaceGameFile(const std::filesystem::path& file, std::string_view text)
{
    KeepBackupOnce(file);
    try {
        ReplaceFileContents(file, text);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(file, error);
    }
}

} // namespace nb
