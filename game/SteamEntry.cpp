#include "game/SteamEntry.h"

#include "core/BinaryVdf.h"
#include "core/EditorError.h"
#include "core/FileChange.h"
#include "core/FileErrors.h"
#include "core/SteamShortcuts.h"
#include "game/Backups.h"
#include "game/EditorLaunch.h"
#include "game/SteamArtwork.h"
#include "game/SteamUsers.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/RunningProgram.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace nb {
namespace {

// Far above a real list (a thousand entries take a few hundred KB); keeps a wrong file from
// taking the memory.
constexpr std::size_t MaxShortcutsBytes = std::size_t{16} << 20;
constexpr std::size_t MaxPictureBytes = std::size_t{32} << 20;
// Steam's client, as its process names it, in its own folder.
constexpr std::string_view SteamProgramName = "steam";
constexpr std::string_view GameModeOption = "--game-mode";

std::string UsersText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " Steam user" : " Steam users");
}

// A refusal before anything is read: no user to write for, or a Steam that would undo it.
std::optional<SteamOutcome> Refusal(const SteamUserList& users, const UserPlaces& places,
                                    std::string_view command)
{
    if (users.Users.empty())
        return SteamOutcome{false,
                            "Steam was not found: no Steam folder with a user (userdata/<id>) in "
                            "~/.steam/steam, ~/.local/share/Steam or the Flatpak Steam's folder. "
                            "Start Steam once and sign in, then choose " +
                                std::string(command) + " again."};
    for (const std::filesystem::path& steam : users.Steams)
        if (IsProgramRunningIn(SteamProgramName, steam))
            return SteamOutcome{
                false, "Steam is running (" + ShownPath(steam, places.Home) +
                           "). Close Steam (Steam > Exit), then choose " + std::string(command) +
                           " again: Steam writes its list of games when it exits, which would "
                           "undo the change. Nothing was written."};
    return std::nullopt;
}

// The file's bytes; nothing when there is no such file.
std::optional<std::string> ReadIfThere(const std::filesystem::path& file, std::size_t maxBytes)
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return std::nullopt;
    try {
        return ReadFileBytes(file, maxBytes);
    } catch (const FileTooLargeError& tooLarge) {
        throw EditorError("\"" + PathText(file) + "\" is too large (" +
                          std::to_string(tooLarge.Size()) + " bytes). Nothing was written.");
    } catch (const std::system_error& readError) {
        ThrowCannotOpen(file, readError);
    }
}

[[noreturn]] void ThrowUnreadableList(const std::filesystem::path& file, const char* reason)
{
    throw EditorError("Cannot read \"" + PathText(file) + "\" as Steam's list of games: it " +
                      reason + ". Nothing was written.");
}

// One user's list as it is and as the command leaves it.
struct UserList
{
    SteamUser User;
    std::optional<std::string> Before; // nothing: no file yet
    std::string After;
    std::vector<std::uint32_t> Ids; // the ids of the editor's entries it replaced or took out
};

// Reads every user's list and changes it; any list that cannot be read refuses the command
// before a file is written.
template <typename Change>
std::vector<UserList> ChangedLists(const std::vector<SteamUser>& users, Change change)
{
    std::vector<UserList> lists;
    for (const SteamUser& user : users) {
        UserList list{user, ReadIfThere(user.Shortcuts(), MaxShortcutsBytes), {}, {}};
        try {
            std::vector<VdfNode> entries =
                list.Before ? ReadBinaryVdf(*list.Before) : EmptySteamShortcuts();
            list.Ids = change(entries, user);
            list.After = WriteBinaryVdf(entries);
        } catch (const std::runtime_error& damage) {
            ThrowUnreadableList(user.Shortcuts(), damage.what());
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

// The files a command changes, staged before any is put in place, and what the message says.
class Changes
{
public:
    explicit Changes(const UserPlaces& places) : m_places(places) {}

    // Stages the file's new bytes, then keeps what it held as a dated backup, which goes again
    // when the command fails before it commits. A file that would not change is left alone.
    void Stage(const std::filesystem::path& file, const std::optional<std::string>& before,
               std::string_view after)
    {
        if (before && *before == after) {
            Line(Shown(file) + ": unchanged");
            return;
        }
        const std::optional<std::filesystem::path> backup = StageFile(file, before, after);
        Line(Shown(file) +
             (backup ? ": written; the file before kept as " + PathText(backup->filename())
                     : std::string(": written, new")));
    }

    // The same for the pictures of one folder, told on one line.
    void StagePictures(const std::filesystem::path& folder,
                       const std::vector<std::pair<std::filesystem::path, std::string>>& pictures)
    {
        std::string written;
        std::string kept;
        for (const auto& [file, bytes] : pictures) {
            const std::optional<std::string> before = ReadIfThere(file, MaxPictureBytes);
            if (before && *before == bytes)
                continue;
            written += (written.empty() ? "" : ", ") + PathText(file.filename());
            if (const std::optional<std::filesystem::path> backup = StageFile(file, before, bytes))
                kept += (kept.empty() ? "" : ", ") + PathText(backup->filename());
        }
        Line("pictures in " + Shown(folder) + ": " +
             (written.empty() ? std::string("unchanged") : written + " written") +
             (kept.empty() ? std::string() : "; the pictures before kept as " + kept));
    }

    // The pictures go once the changes are committed; one the editor did not put there (its
    // bytes are not `ours`) is kept first as a dated backup.
    void StageRemovals(const std::filesystem::path& folder,
                       const std::vector<std::pair<std::filesystem::path, std::string>>& pictures)
    {
        std::string removed;
        std::string kept;
        for (const auto& [file, ours] : pictures) {
            const std::optional<std::string> held = ReadIfThere(file, MaxPictureBytes);
            if (!held)
                continue;
            m_removals.push_back(file);
            removed += (removed.empty() ? "" : ", ") + PathText(file.filename());
            if (*held == ours)
                continue;
            const std::filesystem::path backup = KeepDatedBackup(file, *held);
            m_backupsOfRemoved.push_back(backup);
            kept += (kept.empty() ? "" : ", ") + PathText(backup.filename());
        }
        if (!removed.empty())
            Line("pictures in " + Shown(folder) + ": " + removed + " removed" +
                 (kept.empty() ? std::string() : "; kept as " + kept));
    }

    void Line(const std::string& line) { m_lines += "\n  " + line; }
    void Heading(const SteamUser& user)
    {
        m_lines += "\n\nUser " + user.Id + " (" + Shown(user.Steam) + "):";
    }

    // Makes the folder and those above it that are missing; a command that fails before it
    // commits takes them away again.
    void MakeFolder(const std::filesystem::path& folder)
    {
        std::error_code error;
        for (std::filesystem::path missing = folder;
             !missing.empty() && !std::filesystem::exists(missing, error);
             missing = missing.parent_path())
            m_madeFolders.push_back(missing);
        std::filesystem::create_directories(folder, error);
        if (error)
            ThrowCannotCreate(folder, std::system_error(error));
    }

    // Puts every staged file in place, then removes the files to go.
    std::string Commit()
    {
        m_madeFolders.clear();
        for (FileChange& change : m_changes)
            change.Commit();
        m_backupsOfRemoved.clear();
        std::error_code ignored;
        for (const std::filesystem::path& file : m_removals)
            std::filesystem::remove(file, ignored);
        return m_lines;
    }

    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;
    // A command that fails before Commit leaves none of the backups it kept for removals, nor
    // the folders it made.
    ~Changes()
    {
        std::error_code ignored;
        for (const std::filesystem::path& backup : m_backupsOfRemoved)
            std::filesystem::remove(backup, ignored);
        // After the staged files' own clean-up has emptied them.
        m_changes.clear();
        for (const std::filesystem::path& folder : m_madeFolders)
            std::filesystem::remove(folder, ignored);
    }

private:
    // Stages the file; returns the backup kept of what it held.
    std::optional<std::filesystem::path> StageFile(const std::filesystem::path& file,
                                                   const std::optional<std::string>& before,
                                                   std::string_view after)
    {
        m_changes.emplace_back(file, after);
        if (!before)
            return std::nullopt;
        std::filesystem::path backup = KeepDatedBackup(file, *before);
        m_changes.back().RemoveUnlessCommitted(backup);
        return backup;
    }

    std::string Shown(const std::filesystem::path& file) const
    {
        return ShownPath(file, m_places.Home);
    }

    const UserPlaces& m_places;
    std::vector<FileChange> m_changes;
    std::vector<std::filesystem::path> m_removals;
    std::vector<std::filesystem::path> m_backupsOfRemoved;
    std::vector<std::filesystem::path> m_madeFolders; // the deepest first
    std::string m_lines;
};

// The pictures the editor ships for Steam, in SteamPictures' order.
std::vector<std::string> ShippedPictures(const std::filesystem::path& programFolder)
{
    std::vector<std::string> pictures;
    for (const SteamPicture& picture : SteamPictures) {
        const std::filesystem::path file = programFolder / SteamArtworkFolder / picture.Shipped;
        try {
            pictures.push_back(ReadFileBytes(file, MaxPictureBytes));
        } catch (const std::system_error& error) {
            ThrowCannotOpen(file, error);
        } catch (const FileTooLargeError&) {
            throw EditorError("\"" + PathText(file) + "\" is too large for a picture.");
        }
    }
    return pictures;
}

// The pictures of the entry with this id in the user's grid folder, each with the editor's own.
std::vector<std::pair<std::filesystem::path, std::string>>
PicturesOf(const SteamUser& user, std::uint32_t id, const std::vector<std::string>& ours)
{
    std::vector<std::pair<std::filesystem::path, std::string>> pictures;
    for (std::size_t i = 0; i < SteamPictures.size(); ++i)
        pictures.emplace_back(SteamPictureFile(user.Grid(), id, SteamPictures[i]), ours[i]);
    return pictures;
}

// The editor's entry, as it is installed now; its icon is the picture the entry's id names.
SteamShortcut EditorShortcut(const SteamRequest& request, const SteamUser& user)
{
    const EditorLaunch launch = EditorLaunchOf(request.ProgramFolder, request.FlatpakPrefix);
    SteamShortcut shortcut;
    shortcut.AppName = std::string(EditorAppName);
    shortcut.Exe = ExactPathText(launch.Program);
    shortcut.StartDir = ExactPathText(launch.Program.parent_path());
    shortcut.LaunchOptions = launch.Arguments.empty()
                                 ? std::string(GameModeOption)
                                 : launch.Arguments + " " + std::string(GameModeOption);
    shortcut.FlatpakAppId = launch.FlatpakAppId;
    shortcut.Icon = ExactPathText(
        SteamPictureFile(user.Grid(), SteamShortcutId(shortcut), SteamPictures.back()));
    return shortcut;
}

} // namespace

SteamOutcome AddToSteam(const SteamRequest& request)
{
    const SteamUserList users = ListSteamUsers(request.Places);
    if (std::optional<SteamOutcome> refused = Refusal(users, request.Places, "Add to Steam"))
        return *refused;
    const std::vector<std::string> pictures = ShippedPictures(request.ProgramFolder);
    std::vector<UserList> lists =
        ChangedLists(users.Users, [&](std::vector<VdfNode>& entries, const SteamUser& user) {
            return MergeSteamShortcut(entries, EditorShortcut(request, user));
        });

    Changes changes(request.Places);
    for (const UserList& list : lists) {
        const SteamUser& user = list.User;
        const std::uint32_t id = SteamShortcutId(EditorShortcut(request, user));
        changes.Heading(user);
        changes.MakeFolder(user.Grid());
        changes.Stage(user.Shortcuts(), list.Before, list.After);
        changes.StagePictures(user.Grid(), PicturesOf(user, id, pictures));
        // An entry that had another id (the editor was installed elsewhere) leaves its
        // pictures behind no more.
        for (const std::uint32_t old : list.Ids)
            if (old != id)
                changes.StageRemovals(user.Grid(), PicturesOf(user, old, pictures));
    }
    const std::string lines = changes.Commit();
    return {true, std::string(EditorAppName) + " is in Steam's list of games for " +
                      UsersText(lists.size()) +
                      ". Steam shows it once it starts again, and starts the editor with " +
                      std::string(GameModeOption) + "." + lines};
}

SteamOutcome RemoveFromSteam(const SteamRequest& request)
{
    const SteamUserList users = ListSteamUsers(request.Places);
    if (std::optional<SteamOutcome> refused = Refusal(users, request.Places, "Remove from Steam"))
        return *refused;
    std::vector<SteamUser> withList;
    std::ranges::copy_if(users.Users, std::back_inserter(withList), [](const SteamUser& user) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(user.Shortcuts(), ignored));
    });
    std::vector<UserList> lists =
        ChangedLists(withList, [&](std::vector<VdfNode>& entries, const SteamUser& user) {
            return RemoveSteamShortcut(entries, EditorShortcut(request, user));
        });
    std::erase_if(lists, [](const UserList& list) { return list.Ids.empty(); });
    if (lists.empty())
        return {true, std::string(EditorAppName) +
                          " is not in the list of games of any Steam user. Nothing was changed."};

    const std::vector<std::string> pictures = ShippedPictures(request.ProgramFolder);
    Changes changes(request.Places);
    for (const UserList& list : lists) {
        changes.Heading(list.User);
        changes.Stage(list.User.Shortcuts(), list.Before, list.After);
        for (const std::uint32_t id : list.Ids)
            changes.StageRemovals(list.User.Grid(), PicturesOf(list.User, id, pictures));
    }
    const std::string lines = changes.Commit();
    return {true, std::string(EditorAppName) + " was taken out of Steam's list of games for " +
                      UsersText(lists.size()) + "." + lines};
}

} // namespace nb
