#include "game/SteamUsers.h"

#include "platform/SteamFolders.h"
#include "platform/Text.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace nb {

SteamUserList ListSteamUsers(const UserPlaces& places)
{
    SteamUserList list;
    std::set<std::filesystem::path> seen;
    for (const SteamFolder& steam : SteamFolders(places)) {
        std::error_code error;
        const std::filesystem::path identity = std::filesystem::canonical(steam.Folder, error);
        if (error || !seen.insert(identity).second)
            continue;
        std::vector<SteamUser> users;
        for (std::filesystem::directory_iterator it(steam.Folder / "userdata", error), end;
             !error && it != end; it.increment(error)) {
            const std::string id = it->path().filename().string();
            std::error_code notFolder;
            if (AllDigits(id) && id != "0" && it->is_directory(notFolder))
                users.push_back({steam.Folder, id, it->path() / "config"});
        }
        if (users.empty())
            continue;
        std::ranges::sort(users, {}, [](const SteamUser& user) { return user.Id; });
        list.Steams.push_back(steam.Folder);
        list.Users.insert(list.Users.end(), users.begin(), users.end());
    }
    return list;
}

} // namespace nb
