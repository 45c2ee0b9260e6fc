#include "platform/HomeFolder.h"

#include <cstdlib>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace nb {

std::filesystem::path HomeFolder()
{
#ifdef _WIN32
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    if (profile != nullptr && profile[0] != L'\0')
        return std::filesystem::path(profile);
    return {};
#else
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return {};
#endif
}

} // namespace nb
