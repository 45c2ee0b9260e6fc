#include "platform/UserPlaces.h"
#include "platform/Utf8.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

std::filesystem::path AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// HOME, else the user database; empty when neither names a folder.
std::filesystem::path HomeFolder()
{
    std::filesystem::path home = AbsoluteVariable("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return {};
}

} // namespace

UserPlaces UserPlacesFromEnvironment()
{
    UserPlaces places;
    // A relative prefix names a folder below the current one; wine itself needs it absolute.
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && prefix[0] != '\0') {
        std::error_code ignored;
        places.WinePrefix = std::filesystem::absolute(prefix, ignored);
    }
    places.Home = HomeFolder();
    places.DataHome = AbsoluteVariable("XDG_DATA_HOME");
    if (places.DataHome.empty() && !places.Home.empty())
        places.DataHome = places.Home / ".local" / "share";
    places.ConfigHome = AbsoluteVariable("XDG_CONFIG_HOME");
    if (places.ConfigHome.empty() && !places.Home.empty())
        places.ConfigHome = places.Home / ".config";
    return places;
}

std::filesystem::path ProgramDataFolderName(std::string_view title)
{
    std::string name;
    for (const char c : title)
        name += c == ' ' ? '-' : static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return name;
}

} // namespace nb
