#include "game/Backups.h"

#include "core/EditorError.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/LocalTime.h"
#include "platform/SystemError.h"
#include "platform/Text.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace nb {
namespace {

constexpr std::string_view BackupExtension = ".bak";
constexpr std::size_t StampLength = 15; // YYYYMMDD-HHMMSS

std::string LocalTimeStamp()
{
    const std::tm local =
        LocalTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    char stamp[StampLength + 1] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::filesystem::path BackupPath(const std::filesystem::path& file, const std::string& stamp,
                                 unsigned long number)
{
    std::filesystem::path backup = file;
    backup += "." + stamp + (number > 1 ? "-" + std::to_string(number) : "") +
              std::string(BackupExtension);
    return backup;
}

void RemoveAllButNewest(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    std::vector<std::pair<std::pair<std::string, unsigned long>, std::filesystem::path>> backups;
    std::error_code error;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::optional<DatedBackupName> backup =
            ParseDatedBackupName(it->path().filename().string());
        if (backup && backup->File == name)
            backups.push_back({{backup->Stamp, backup->Number}, it->path()});
    }
    if (backups.size() <= DatedBackupsKept)
        return;
    std::sort(backups.begin(), backups.end());
    for (std::size_t i = 0; i + DatedBackupsKept < backups.size(); ++i)
        std::filesystem::remove(backups[i].second, error);
}

} // namespace

std::optional<DatedBackupName> ParseDatedBackupName(std::string_view name)
{
    if (!name.ends_with(BackupExtension))
        return std::nullopt;
    name.remove_suffix(BackupExtension.size());
    // The stamp holds no dot, so the last one ends the kept file's name.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    std::string_view rest = name.substr(dot + 1);
    if (rest.size() < StampLength || !AllDigits(rest.substr(0, 8)) || rest[8] != '-' ||
        !AllDigits(rest.substr(9, 6)))
        return std::nullopt;
    DatedBackupName parsed{std::string(name.substr(0, dot)),
                           std::string(rest.substr(0, StampLength))};
    rest.remove_prefix(StampLength);
    if (rest.empty())
        return parsed;
    if (rest.front() != '-' || !AllDigits(rest.substr(1)) || rest.size() > 10)
        return std::nullopt;
    parsed.Number = std::stoul(std::string(rest.substr(1)));
    return parsed;
}

std::filesystem::path KeepDatedBackup(const std::filesystem::path& file, std::string_view bytes)
{
    const std::string stamp = LocalTimeStamp();
    std::filesystem::path backup;
    std::error_code ignored;
    for (unsigned long number = 1;; ++number) {
        backup = BackupPath(file, stamp, number);
        if (!std::filesystem::exists(std::filesystem::symlink_status(backup, ignored)))
            break;
    }
    try {
        ReplaceFileContents(backup, bytes);
    } catch (const std::system_error& error) {
        throw EditorError("Cannot create the backup \"" + PathText(backup) + "\" of \"" +
                          PathText(file) + "\", so it was not changed. " + FileErrorText(error));
    }
    RemoveAllButNewest(file);
    return backup;
}

} // namespace nb
