#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace nb {
namespace {

constexpr std::chrono::milliseconds PollInterval{20};

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

int OpenLockFile(const std::filesystem::path& lockFile)
{
    // Non-blocking open: a FIFO put in the lock file's place must not hang the editor.
    int fd;
    do {
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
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
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "not a regular file");
    }
    return fd;
}

} // namespace

std::optional<FileLock> FileLock::TryAcquire(const std::filesystem::path& lockFile,
                                             std::chrono::milliseconds patience,
                                             const std::function<void()>& whileWaiting)
{
    FileLock lock(OpenLockFile(lockFile));
    const int fd = static_cast<int>(lock.m_handle);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return lock;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            ThrowErrno("lock");
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (whileWaiting)
            whileWaiting();
        std::this_thread::sleep_for(PollInterval);
    }
}

FileLock::FileLock(FileLock&& other) noexcept : m_handle(other.m_handle)
{
    other.m_handle = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_handle = other.m_handle;
        other.m_handle = -1;
    }
    return *this;
}

FileLock::~FileLock()
{
    Release();
}

void FileLock::Release() noexcept
{
    // Closing the descriptor drops the lock.
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
    m_handle = -1;
}

} // namespace nb
