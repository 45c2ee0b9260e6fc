#include "platform/FileIo.h"
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nb {
namespace {

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

int OpenRetried(const std::filesystem::path& file, int flags)
{
    // Non-blocking open: a FIFO put in the lock file's place must not hang the editor.
    flags |= O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd;
    do {
        fd = ::open(file.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

std::intptr_t FileLock::Open(const std::filesystem::path& lockFile)
{
    // The lock file is created only in its own place: a link in its place is followed to a
    // file that exists (every editor then locks that file), never to create its target.
    int fd = OpenRetried(lockFile, O_CREAT | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        fd = OpenRetried(lockFile, 0);
        if (fd < 0 && errno == ENOENT)
            throw std::system_error(NotRegularFile(), "open");
    }
    if (fd < 0)
        ThrowErrno("open");
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "stat");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::system_error(NotRegularFile(), "open");
    }
    return fd;
}

bool FileLock::TryLockOnce(std::intptr_t handle)
{
    for (;;) {
        if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EWOULDBLOCK)
            return false;
        if (errno != EINTR)
            ThrowErrno("lock");
    }
}

void FileLock::Close(std::intptr_t handle) noexcept
{
    ::close(static_cast<int>(handle));
}

} // namespace nb
