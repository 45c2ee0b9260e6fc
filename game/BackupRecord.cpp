#include "game/BackupRecord.h"

#include "core/FileErrors.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace nb {
namespace {

// Far more than the commands whose backups the clean-up leaves; a larger file is no record.
constexpr std::size_t RecordReadLimit = 1u << 20;

// A command is a line with its cause, then one line per file, each beginning with a tab:
// "\t<kind>\t<file>\t<backup or nothing>". Paths are UTF-8.
constexpr std::array<std::pair<BackedUpFile, std::string_view>, 4> KindWords{{
    {BackedUpFile::GameCostumes, "game-costumes"},
    {BackedUpFile::MultiplayerTemplate, "multiplayer-template"},
    {BackedUpFile::SavedGame, "saved-game"},
    {BackedUpFile::EditorCostumes, "editor-costumes"},
}};

std::string_view KindWord(BackedUpFile kind)
{
    for (const auto& [known, word] : KindWords) {
        if (known == kind)
            return word;
    }
    return "";
}

std::optional<BackedUpFile> KindOf(std::string_view word)
{
    for (const auto& [known, knownWord] : KindWords) {
        if (knownWord == word)
            return known;
    }
    return std::nullopt;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

std::optional<RecordedFile> ParseFileLine(std::string_view line)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 4 || !fields[0].empty() || fields[2].empty())
        return std::nullopt;
    const std::optional<BackedUpFile> kind = KindOf(fields[1]);
    if (!kind)
        return std::nullopt;
    RecordedFile file{*kind, Utf8Path(fields[2]), std::nullopt};
    if (!fields[3].empty())
        file.Backup = Utf8Path(fields[3]);
    else if (*kind != BackedUpFile::GameCostumes)
        return std::nullopt; // only the game's costume file can be rendered again
    return file;
}

// A text the record's lines cannot hold would split a line.
bool FitsALine(std::string_view text)
{
    return text.find_first_of("\t\r\n") == std::string_view::npos;
}

std::string CommandText(const RecordedCommand& command)
{
    std::string text = command.Cause + "\n";
    for (const RecordedFile& file : command.Files) {
        text += "\t" + std::string(KindWord(file.Of)) + "\t" + PathText(file.Original) + "\t" +
                (file.Backup ? PathText(*file.Backup) : "") + "\n";
    }
    return text;
}

bool Writable(const RecordedCommand& command)
{
    if (command.Cause.empty() || !FitsALine(command.Cause) || command.Files.empty())
        return false;
    return std::all_of(command.Files.begin(), command.Files.end(), [](const RecordedFile& file) {
        return FitsALine(PathText(file.Original)) &&
               (!file.Backup || FitsALine(PathText(*file.Backup)));
    });
}

bool AnyBackupLeft(const RecordedCommand& command)
{
    return std::any_of(command.Files.begin(), command.Files.end(), [](const RecordedFile& file) {
        std::error_code ignored;
        return file.Backup && std::filesystem::is_regular_file(*file.Backup, ignored);
    });
}

} // namespace

std::vector<RecordedCommand> ReadBackupRecord(const std::filesystem::path& record)
{
    std::string text;
    try {
        text = ReadFileBytes(record, RecordReadLimit);
    } catch (const std::system_error&) {
        return {}; // missing or unreadable: the backups show no cause
    } catch (const FileTooLargeError&) {
        return {}; // no record the editor wrote; the next command writes a new one
    }
    std::vector<RecordedCommand> commands;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.front() != '\t') {
            commands.push_back({std::string(line), {}});
        } else if (std::optional<RecordedFile> file = ParseFileLine(line);
                   file && !commands.empty()) {
            commands.back().Files.push_back(std::move(*file));
        }
    }
    std::erase_if(commands, [](const RecordedCommand& command) { return command.Files.empty(); });
    return commands;
}

void RecordBackups(const std::filesystem::path& record, const RecordedCommand& command)
{
    // A name no line can hold is left out of the record: its backup shows no cause.
    if (!Writable(command))
        return;
    std::string text;
    for (const RecordedCommand& kept : ReadBackupRecord(record)) {
        if (AnyBackupLeft(kept))
            text += CommandText(kept);
    }
    text += CommandText(command);
    try {
        ReplaceFileContents(record, text);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(record, error);
    }
}

RecordChange::RecordChange(std::filesystem::path record, const RecordedCommand& command)
    : m_record(std::move(record))
{
    std::error_code ignored;
    m_existed = std::filesystem::exists(std::filesystem::symlink_status(m_record, ignored));
    if (m_existed) {
        try {
            m_before = ReadFileBytes(m_record, RecordReadLimit);
        } catch (const std::exception&) {
            // Unreadable or too large, so no record to put back: the new one stands.
        }
    }
    RecordBackups(m_record, command);
}

RecordChange::~RecordChange()
{
    if (m_kept)
        return;
    try {
        if (m_before)
            ReplaceFileContents(m_record, *m_before);
        else if (!m_existed)
            std::filesystem::remove(m_record);
    } catch (const std::exception&) {
        // Left as written it costs nothing: the backups it names went with the command.
    }
}

std::optional<RecordedCommand> CommandKeeping(const std::vector<RecordedCommand>& commands,
                                              const std::filesystem::path& backup)
{
    // The newest first: a name used again after the clean-up belongs to the later command.
    for (auto command = commands.rbegin(); command != commands.rend(); ++command) {
        for (const RecordedFile& file : command->Files) {
            if (file.Backup && SameBackupPath(*file.Backup, backup))
                return *command;
        }
    }
    return std::nullopt;
}

bool SameBackupPath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return BackupPathKey(a) == BackupPathKey(b);
}

std::filesystem::path::string_type BackupPathKey(const std::filesystem::path& backup)
{
    return backup.lexically_normal().native();
}

} // namespace nb
