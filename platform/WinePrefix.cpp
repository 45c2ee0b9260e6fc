/*
 * Tries WINEPREFIX, then HOME, then the user database, and returns at the first that gives an
 * absolute path; whether that folder exists is not checked here.
 */
#include "platform/WinePrefix.h"

#ifndef _WIN32
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace nb {

std::filesystem::path WinePrefixFromEnvironment()
{
#ifdef _WIN32
    return {};
#else
    // A relative prefix names a folder below the current one; wine itself needs it absolute.
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && prefix[0] != '\0') {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(prefix, ignored);
        // absolute() returns an empty path when it fails; the search then goes on to HOME.
        if (!absolute.empty())
            return absolute;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".wine";

    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found still null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir) / ".wine";
    return {};
#endif
}

} // namespace nb
