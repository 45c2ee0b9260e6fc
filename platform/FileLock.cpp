#include "platform/FileLock.h"

#include <thread>

namespace nb {
namespace {

constexpr std::chrono::milliseconds PollInterval{20};

} // namespace

std::optional<FileLock> FileLock::TryAcquire(const std::filesystem::path& lockFile,
                                             std::chrono::milliseconds patience,
                                             const std::function<void()>& whileWaiting)
{
    FileLock lock(Open(lockFile));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!TryLockOnce(lock.m_handle)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (whileWaiting)
            whileWaiting();
        std::this_thread::sleep_for(PollInterval);
    }
    return lock;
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
    if (m_handle != -1)
        Close(m_handle);
    m_handle = -1;
}

} // namespace nb
