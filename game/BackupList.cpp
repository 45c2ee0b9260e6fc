#include "game/BackupList.h"

#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/EditorError.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "game/GameFolder.h"
#include "game/GameLocator.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/LocalTime.h"
#include "platform/SystemError.h"
#include "platform/Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <unordered_map>

namespace nb {
namespace {

constexpr std::string_view SavesFolderName = "\\Saves";
constexpr std::string_view SavedGameExtension = ".nb";
// A costume file is some kilobytes; a backup far larger is no costume file to show.
constexpr std::size_t PartsReadLimit = 1u << 20;

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           SameIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

// "2026-12-15 09:30:00" from "20261215-093000".
std::string ShownTime(std::string_view stamp)
{
    return std::string(stamp.substr(0, 4)) + "-" + std::string(stamp.substr(4, 2)) + "-" +
           std::string(stamp.substr(6, 2)) + " " + std::string(stamp.substr(9, 2)) + ":" +
           std::string(stamp.substr(11, 2)) + ":" + std::string(stamp.substr(13, 2));
}

// The stamp a dated backup written at the file's last change would carry.
std::string ModificationStamp(const std::filesystem::path& file)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error)
        return "00000000-000000";
    const std::tm local =
        LocalTime(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written)));
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::string OrderOf(const std::string& stamp, unsigned long number)
{
    char order[32] = {};
    std::snprintf(order, sizeof order, "%s-%010lu", stamp.c_str(), number);
    return order;
}

bool IsCostumeFile(BackedUpFile file)
{
    return file == BackedUpFile::GameCostumes || file == BackedUpFile::EditorCostumes;
}

// The backups of one file of that kind (or, without a file name, of every saved game) in a
// folder.
void AddBackupsIn(const std::filesystem::path& folder, BackedUpFile kind,
                  const std::optional<std::filesystem::path>& fileName,
                  std::vector<Backup>& backups)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored))
            continue;
        const std::optional<BackupPath> read = ReadBackupPath(it->path());
        if (!read)
            continue;
        Backup backup;
        backup.File = it->path();
        backup.Of = kind;
        backup.Original = read->Original;
        if (const std::optional<DatedBackupName>& dated = read->Dated) {
            if (fileName
                    ? backup.Original.filename() != *fileName
                    : !EndsWithNoCase(PathText(backup.Original.filename()), SavedGameExtension))
                continue;
            backup.Time = ShownTime(dated->Stamp);
            backup.Order = OrderOf(dated->Stamp, dated->Number);
        } else if (fileName && backup.Original.filename() == *fileName) {
            const std::string stamp = ModificationStamp(it->path());
            backup.FirstTime = true;
            backup.Time = ShownTime(stamp);
            backup.Order = OrderOf(stamp, 0);
        } else {
            continue;
        }
        backups.push_back(std::move(backup));
    }
}

void AddBackupsOf(const std::optional<std::filesystem::path>& file, BackedUpFile kind,
                  std::vector<Backup>& backups)
{
    if (file)
        AddBackupsIn(file->parent_path(), kind, file->filename(), backups);
}

void AddCauses(const std::vector<RecordedCommand>& commands, std::vector<Backup>& backups)
{
    // The command that kept each recorded backup; the newest wins, as a name used again after
    // the clean-up belongs to it.
    std::unordered_map<std::filesystem::path::string_type, std::size_t> keptBy;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        for (const RecordedFile& file : commands[i].Files) {
            if (file.Backup)
                keptBy[BackupPathKey(*file.Backup)] = i;
        }
    }
    for (Backup& backup : backups) {
        if (backup.FirstTime) {
            backup.Cause = FirstBackupCause;
            continue;
        }
        const auto found = keptBy.find(BackupPathKey(backup.File));
        if (found == keptBy.end())
            continue;
        const RecordedCommand& command = commands[found->second];
        backup.Cause = command.Cause;
        backup.Command = found->second + 1;
        for (const RecordedFile& changed : command.Files)
            backup.CommandFiles.push_back(changed.Original);
    }
}

// The backups, newest first, with the others of each one's command right after it.
std::vector<Backup> Grouped(std::vector<Backup> newestFirst)
{
    // Each command's backups, newest first.
    std::unordered_map<std::size_t, std::vector<std::size_t>> ofCommand;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        if (newestFirst[i].Command != 0)
            ofCommand[newestFirst[i].Command].push_back(i);
    }
    std::vector<Backup> grouped;
    grouped.reserve(newestFirst.size());
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        if (newestFirst[i].Command == 0) {
            grouped.push_back(std::move(newestFirst[i]));
            continue;
        }
        const auto command = ofCommand.find(newestFirst[i].Command);
        if (command == ofCommand.end())
            continue; // gathered where the command's newest backup is
        for (const std::size_t j : command->second)
            grouped.push_back(std::move(newestFirst[j]));
        ofCommand.erase(command);
    }
    return grouped;
}

} // namespace

BackupPlaces FindBackupPlaces(const Editor& editor, const UserPlaces& places,
                              const std::filesystem::path& lastChosenSave, EditorView& view)
{
    BackupPlaces found;
    found.EditorCostumes = editor.WorkingFile(EditorCostumesName);
    found.Record = editor.WorkingFile(BackupRecordName);
    const GameLocation game = LocateGameWhileBusy(places, view);
    if (game.Found()) {
        try {
            found.GameCostumes = game.File(GameCostumesName);
            found.MultiplayerTemplate = game.File(GameTemplateName);
            found.SaveFolders.push_back(game.File(SavesFolderName));
        } catch (const EditorError&) {
            // A folder that names no file holds no backups either.
        }
    }
    if (!lastChosenSave.empty()) {
        const std::filesystem::path folder = lastChosenSave.parent_path();
        if (std::none_of(found.SaveFolders.begin(), found.SaveFolders.end(),
                         [&](const auto& saves) { return SameFolder(saves, folder); }))
            found.SaveFolders.push_back(folder);
    }
    return found;
}

std::vector<Backup> ListBackups(const BackupPlaces& places)
{
    std::vector<Backup> backups;
    AddBackupsOf(places.GameCostumes, BackedUpFile::GameCostumes, backups);
    AddBackupsOf(places.MultiplayerTemplate, BackedUpFile::MultiplayerTemplate, backups);
    AddBackupsOf(places.EditorCostumes, BackedUpFile::EditorCostumes, backups);
    for (const std::filesystem::path& folder : places.SaveFolders)
        AddBackupsIn(folder, BackedUpFile::SavedGame, std::nullopt, backups);
    std::stable_sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.Order != b.Order ? a.Order > b.Order : a.File < b.File;
    });
    AddCauses(places.Record ? ReadBackupRecord(*places.Record) : std::vector<RecordedCommand>{},
              backups);
    return Grouped(std::move(backups));
}

void ReadBackupParts(Backup& backup)
{
    if (!IsCostumeFile(backup.Of))
        return;
    try {
        backup.Parts = CharactersParts(ReadFileBytes(backup.File, PartsReadLimit));
        if (backup.Parts.empty())
            backup.PartsProblem = "It holds no character's costume.";
    } catch (const FileTooLargeError& error) {
        backup.PartsProblem =
            "It is too large for a costume file (" + std::to_string(error.Size()) + " bytes).";
    } catch (const std::system_error& error) {
        backup.PartsProblem = "It cannot be read: " + FileErrorText(error) + ".";
    }
}

std::string_view BackedUpFileName(BackedUpFile file)
{
    switch (file) {
    case BackedUpFile::GameCostumes:
        return "the game's costume file";
    case BackedUpFile::MultiplayerTemplate:
        return "the multiplayer template";
    case BackedUpFile::SavedGame:
        return "a saved game";
    case BackedUpFile::EditorCostumes:
        return "the editor's costume file";
    }
    return "";
}

} // namespace nb
