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

std::filesystem::path DatedBackupPath(const std::filesystem::path& file, const std::string& stamp,
                                      unsigned long number)
{
    std::filesystem::path backup = file;
    backup += "." + stamp + (number > 1 ? "-" + std::to_string(number) : "") +
              std::string(BackupExtension);
    return backup;
}

// A dated backup's place among those of its file: greater is newer.
using BackupOrder = std::pair<std::string, unsigned long>;

// The dated backups of the file that lie beside it, each with its place.
std::vector<std::pair<BackupOrder, std::filesystem::path>>
DatedBackupsOf(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    std::vector<std::pair<BackupOrder, std::filesystem::path>> backups;
    std::error_code error;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::optional<DatedBackupName> backup =
            ParseDatedBackupName(it->path().filename().string());
        if (backup && backup->File == name)
            backups.push_back({{backup->Stamp, backup->Number}, it->path()});
    }
    return backups;
}

// Removes all but the DatedBackupsKept newest dated backups of the file, never the one just
// written (its name makes it the newest; a hand-made name may still outrank it).
void RemoveAllButNewest(const std::filesystem::path& file, const std::filesystem::path& written)
{
    std::vector<std::pair<BackupOrder, std::filesystem::path>> backups = DatedBackupsOf(file);
    if (backups.size() <= DatedBackupsKept)
        return;
    std::sort(backups.begin(), backups.end());
    std::error_code ignored;
    for (std::size_t i = 0; i + DatedBackupsKept < backups.size(); ++i) {
        if (backups[i].second != written)
            std::filesystem::remove(backups[i].second, ignored);
    }
}

} // namespace

std::filesystem::path FirstBackupOf(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    return backup += BackupExtension;
}

std::optional<BackupPath> ReadBackupPath(const std::filesystem::path& backup)
{
    if (backup.extension() != BackupExtension)
        return std::nullopt;
    BackupPath read{backup, ParseDatedBackupName(PathText(backup.filename()))};
    read.Original.replace_extension();
    if (read.Dated)
        read.Original.replace_extension(); // the stamp holds no dot
    if (read.Original.filename().empty())
        return std::nullopt;
    return read;
}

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
    // Named after every backup already there, so that the order of the names is the order the
    // backups were made in, whatever the clock did meanwhile (a clock that was ahead, a change
    // of time zone, names made by hand): a time not later than the latest backup's takes that
    // backup's time with the next number.
    BackupOrder order{LocalTimeStamp(), 1};
    const std::vector<std::pair<BackupOrder, std::filesystem::path>> existing =
        DatedBackupsOf(file);
    const auto latest = std::max_element(existing.begin(), existing.end());
    if (latest != existing.end() && latest->first.first >= order.first)
        order = {latest->first.first, latest->first.second + 1};
    std::filesystem::path backup;
    std::error_code ignored;
    for (;; ++order.second) {
        backup = DatedBackupPath(file, order.first, order.second);
        if (!std::filesystem::exists(std::filesystem::symlink_status(backup, ignored)))
            break;
    }
    try {
        ReplaceFileContentsAs(backup, bytes, file);
    } catch (const std::system_error& error) {
        throw EditorError("Cannot create the backup \"" + PathText(backup) + "\" of \"" +
                          PathText(file) + "\", so it was not changed. " + FileErrorText(error));
    }
    RemoveAllButNewest(file, backup);
    return backup;
}

} // namespace nb
