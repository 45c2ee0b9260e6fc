/*
 * Judges a file by one stat call, asking access() only about another user's file.
 */
#include "platform/ReadOnly.h"

#include <sys/stat.h>
#include <unistd.h>

namespace nb {

bool IsReadOnlyFile(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    // stat follows a symbolic link, so the link's target is judged.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const uid_t user = ::geteuid();
    if (user == 0 || info.st_uid == user)
        return (info.st_mode & S_IWUSR) == 0;
    return ::access(file.c_str(), W_OK) != 0;
}

} // namespace nb
