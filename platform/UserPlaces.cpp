#include "platform/UserPlaces.h"

#include "platform/HomeFolder.h"
#include "platform/HostPath.h"

#include <cstdlib>

#ifdef _WIN32
#include <cwchar>
#endif

namespace nb {
namespace {

#ifndef _WIN32
std::filesystem::path AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

#endif

} // namespace

UserPlaces UserPlacesFromEnvironment()
{
    UserPlaces places;
#ifdef _WIN32
    const wchar_t* localAppData = ::_wgetenv(L"LOCALAPPDATA");
    if (localAppData != nullptr && localAppData[0] != L'\0')
        places.DataHome = localAppData;
#else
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
#endif
    return places;
}

std::string ShortPathText(const std::filesystem::path& path, const std::filesystem::path& home)
{
    std::filesystem::path normalHome = home.lexically_normal();
    if (!normalHome.has_filename())
        normalHome = normalHome.parent_path();
    if (!home.empty() && normalHome != normalHome.root_path()) {
        const std::filesystem::path relative =
            path.lexically_normal().lexically_relative(normalHome);
        if (!relative.empty() && *relative.begin() != "..") {
            if (relative == ".")
                return "~";
            return "~/" + PathText(relative);
        }
    }
    return PathText(path);
}

} // namespace nb
