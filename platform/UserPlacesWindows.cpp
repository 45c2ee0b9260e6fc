#include "platform/UserPlaces.h"

#include <cstdlib>

namespace nb {
namespace {

std::filesystem::path Variable(const wchar_t* name)
{
    const wchar_t* value = ::_wgetenv(name);
    if (value == nullptr || value[0] == L'\0')
        return {};
    return value;
}

} // namespace

// WINEPREFIX and the XDG variables mean nothing to a Windows program: a prefix left in the
// environment must not turn the registry lookup elsewhere.
UserPlaces UserPlacesFromEnvironment()
{
    UserPlaces places;
    places.Home = Variable(L"USERPROFILE");
    places.DataHome = Variable(L"LOCALAPPDATA");
    return places;
}

std::filesystem::path ProgramDataFolderName(std::string_view title)
{
    return std::filesystem::path(std::u8string(title.begin(), title.end()));
}

} // namespace nb
