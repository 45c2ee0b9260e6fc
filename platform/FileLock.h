#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace nb {

// An exclusive lock on a lock file, seen by every process that locks the same file (flock on
// POSIX, LockFileEx on Windows). The system drops it when the holder ends, however it ends, so
// a crashed editor never leaves a stale lock behind. Movable, not copyable; released when the
// object goes away.
class FileLock
{
public:
    // Creates the lock file if it is missing (never a link's target: a link in its place is
    // followed only to a file that exists) and locks it, trying until `patience` has passed
    // and calling whileWaiting (if given) every few tens of milliseconds meanwhile. Returns
    // nothing when another holder kept the lock all that time.
    // Throws std::system_error when the lock file cannot be created or opened, or is not a
    // regular file (NotRegularFile(), platform/FileIo.h; so is a link to nothing).
    static std::optional<FileLock> TryAcquire(const std::filesystem::path& lockFile,
                                              std::chrono::milliseconds patience,
                                              const std::function<void()>& whileWaiting);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    // A POSIX descriptor or a Windows handle, -1 once moved from.
    explicit FileLock(std::intptr_t handle) : m_handle(handle) {}
    void Release() noexcept;

    // The system's part (FileLockPosix.cpp, FileLockWindows.cpp). Open throws when the lock file
    // cannot be opened or is not a regular file; TryLockOnce returns false while another holder
    // has the lock and throws on any other failure; Close drops the lock with the handle.
    static std::intptr_t Open(const std::filesystem::path& lockFile);
    static bool TryLockOnce(std::intptr_t handle);
    static void Close(std::intptr_t handle) noexcept;

    std::intptr_t m_handle;
};

} // namespace nb
