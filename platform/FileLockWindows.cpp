#include "platform/FileLock.h"

#include <system_error>
#include <thread>
#include <windows.h>

namespace nb {
namespace {

constexpr std::chrono::milliseconds PollInterval{20};

[[noreturn]] void ThrowLastError(const char* what)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

std::optional<FileLock> FileLock::TryAcquire(const std::filesystem::path& lockFile,
                                             std::chrono::milliseconds patience,
                                             const std::function<void()>& whileWaiting)
{
    const HANDLE handle = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastError("open");
    FileLock lock(reinterpret_cast<std::intptr_t>(handle));
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        throw std::system_error(ERROR_INVALID_HANDLE, std::system_category(), "not a regular file");

    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        OVERLAPPED start{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &start))
            return lock;
        if (::GetLastError() != ERROR_LOCK_VIOLATION)
            ThrowLastError("lock");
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
    // Closing the handle drops the lock.
    if (m_handle != -1)
        ::CloseHandle(AsHandle(m_handle));
    m_handle = -1;
}

} // namespace nb
