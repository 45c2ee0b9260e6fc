#include "platform/FileIo.h"
#include "platform/FileLock.h"

#include <system_error>
#include <windows.h>

namespace nb {
namespace {

[[noreturn]] void ThrowLastError(const char* what)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

std::intptr_t FileLock::Open(const std::filesystem::path& lockFile)
{
    const HANDLE handle = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastError("open");
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw std::system_error(NotRegularFile(), "open");
    }
    return reinterpret_cast<std::intptr_t>(handle);
}

bool FileLock::TryLockOnce(std::intptr_t handle)
{
    OVERLAPPED start{};
    if (::LockFileEx(AsHandle(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &start))
        return true;
    if (::GetLastError() != ERROR_LOCK_VIOLATION)
        ThrowLastError("lock");
    return false;
}

void FileLock::Close(std::intptr_t handle) noexcept
{
    ::CloseHandle(AsHandle(handle));
}

} // namespace nb
