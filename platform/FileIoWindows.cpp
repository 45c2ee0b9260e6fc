#include "platform/FileIo.h"
#include "platform/FileReader.h"
#include "platform/LinkTarget.h"
#include "platform/SystemError.h"
#include "platform/TemporaryName.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <windows.h>

namespace nb {
namespace {

[[noreturn]] void ThrowLastError(const std::string& what)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }
    // The handle, no longer closed by this object.
    HANDLE Release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    // Closes now, so that a failing close is seen; once closed, does nothing.
    BOOL Close()
    {
        if (m_handle == INVALID_HANDLE_VALUE)
            return TRUE;
        const BOOL ok = ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE m_handle;
};

std::string Utf8Name(const std::filesystem::path& path)
{
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

bool ProcessIsGone(std::uint32_t processId)
{
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr)
        return ::GetLastError() == ERROR_INVALID_PARAMETER; // no process has that id
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

// Removes the temporaries that killed writers left in the target's folder, whichever file they
// were for. One whose process still runs may be another writer at work, and ours may be
// another thread's.
void RemoveLeftoverTemporaries(const std::filesystem::path& target)
{
    const std::string targetName = Utf8Name(target);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = L".";
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::optional<std::uint32_t> owner =
            TemporaryOwner(Utf8Name(entry->path()), targetName);
        std::error_code kindError;
        if (owner && *owner != ::GetCurrentProcessId() && ProcessIsGone(*owner) &&
            entry->is_regular_file(kindError))
            ::DeleteFileW(entry->path().c_str());
    }
}

// The attributes a replaced file keeps.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                 FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// How long a file another program holds open is waited for before giving up.
constexpr auto InUseWait = std::chrono::milliseconds(1000);
constexpr DWORD InUseRetryMs = 50;

// Whether another program holds the file open in a way that keeps it from being replaced.
bool HeldOpenElsewhere(const std::filesystem::path& file)
{
    const HANDLE probe = ::CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Renames the temporary file over the target. A program that holds the target open (the game,
// a virus scanner) usually lets go soon, so sharing and access errors are tried again for a
// while before the replace gives up.
void MoveOver(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    const auto deadline = std::chrono::steady_clock::now() + InUseWait;
    for (;;) {
        if (::MoveFileExW(temporary.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD error = ::GetLastError();
        const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          error == ERROR_ACCESS_DENIED;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            const std::error_code code(static_cast<int>(error), std::system_category());
            if (busy && (error != ERROR_ACCESS_DENIED || HeldOpenElsewhere(target)))
                throw FileInUseError(code);
            throw std::system_error(code, "rename");
        }
        ::Sleep(InUseRetryMs);
    }
}

// Opens a file on disk for reading; size is its size now. Sharing deletion lets a writer
// replace the file meanwhile; a replace under way keeps it from opening for a moment, so that
// is waited out as a replace waits for readers. Throws as ReadFileBytes does.
HANDLE OpenForReading(const std::filesystem::path& file, std::size_t maxBytes, std::uintmax_t& size)
{
    const auto deadline = std::chrono::steady_clock::now() + InUseWait;
    HANDLE opened = INVALID_HANDLE_VALUE;
    for (;;) {
        opened = ::CreateFileW(file.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = ::GetLastError();
        if (opened != INVALID_HANDLE_VALUE)
            break;
        const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        if (!busy)
            ThrowLastError("open");
        if (std::chrono::steady_clock::now() >= deadline)
            throw FileInUseError(std::error_code(static_cast<int>(error), std::system_category()));
        ::Sleep(InUseRetryMs);
    }
    Handle handle(opened);
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
        throw std::system_error(NotRegularFile(), "open");
    LARGE_INTEGER fileSize{};
    if (!::GetFileSizeEx(handle.Get(), &fileSize))
        ThrowLastError("stat");
    size = static_cast<std::uintmax_t>(fileSize.QuadPart);
    if (size > maxBytes)
        throw FileTooLargeError(size);
    return handle.Release();
}

// Reads until count bytes are read or the file ends; the number read.
std::size_t ReadUpTo(HANDLE handle, char* bytes, std::size_t count)
{
    std::size_t filled = 0;
    while (filled < count) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - filled, 1 << 20));
        if (!::ReadFile(handle, bytes + filled, want, &got, nullptr))
            ThrowLastError("read");
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

} // namespace

FileReader::FileReader(const std::filesystem::path& file, std::size_t maxBytes)
    : m_handle(reinterpret_cast<std::intptr_t>(OpenForReading(file, maxBytes, m_size)))
{
}

FileReader::~FileReader()
{
    ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

std::size_t FileReader::Read(char* bytes, std::size_t count)
{
    return ReadUpTo(reinterpret_cast<HANDLE>(m_handle), bytes, count);
}

StagedReplacement::StagedReplacement(const std::filesystem::path& file, std::string_view bytes,
                                     const std::filesystem::path& original, WriteFault* fault)
    : m_target(LinkTarget(file).value_or(file)), m_original(original), m_fault(fault)
{
    const DWORD existing = ::GetFileAttributesW(m_target.c_str());
    const bool targetExists = existing != INVALID_FILE_ATTRIBUTES;
    if (targetExists && (existing & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw std::system_error(ERROR_ACCESS_DENIED, std::system_category(), "open");

    RemoveLeftoverTemporaries(m_target);
    // Hidden, so that a file browser open on the folder does not flash it.
    std::filesystem::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    CheckWriteStep(m_fault, WriteStep::Create, "create");
    const std::string targetName = Utf8Name(m_target);
    for (int attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
        const std::string name = TemporaryName(targetName, ::GetCurrentProcessId(), attempt);
        temporary = m_target.parent_path() / std::u8string(name.begin(), name.end());
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (created == INVALID_HANDLE_VALUE &&
            (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100))
            ThrowLastError("create");
    }
    Handle handle(created);
    // Some file systems drop the attribute given at creation.
    ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_HIDDEN);

    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            CheckWriteStep(m_fault, WriteStep::Write, "write");
            DWORD written = 0;
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            if (!::WriteFile(handle.Get(), bytes.data() + done, want, &written, nullptr))
                ThrowLastError("write");
            done += written;
        }
        CheckWriteStep(m_fault, WriteStep::Flush, "flush");
        if (!::FlushFileBuffers(handle.Get()))
            ThrowLastError("flush");
        const bool closed = handle.Close();
        CheckWriteStep(m_fault, WriteStep::Close, "close");
        if (!closed)
            ThrowLastError("close");
    } catch (...) {
        // The file is open without delete sharing: Windows deletes it only once it is closed.
        handle.Close();
        ::DeleteFileW(temporary.c_str());
        throw;
    }
    m_temporary = std::move(temporary);
}

void StagedReplacement::Commit()
{
    if (m_temporary.empty())
        throw std::system_error(ERROR_INVALID_PARAMETER, std::system_category(), "commit");
    // The new file takes the old one's attributes as they are now (a copy its original's). A
    // read-only target refuses to be replaced, so that one is unlocked for the rename, and the
    // attribute set on the new file afterwards.
    const DWORD existing = ::GetFileAttributesW(m_target.c_str());
    const DWORD source = m_original.empty() ? existing : ::GetFileAttributesW(m_original.c_str());
    if (!m_original.empty() && source == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        RemoveTemporary();
        throw std::system_error(static_cast<int>(error), std::system_category(), "attributes");
    }
    const DWORD kept = source != INVALID_FILE_ATTRIBUTES ? source & KeptAttributes : 0;
    const DWORD targetKept = existing != INVALID_FILE_ATTRIBUTES ? existing & KeptAttributes : 0;
    const auto writable = [](DWORD attributes) {
        const DWORD unlocked = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        return unlocked != 0 ? unlocked : static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
    };
    bool targetUnlocked = false;
    try {
        if (!::SetFileAttributesW(m_temporary.c_str(), writable(kept)))
            ThrowLastError("attributes");
        if ((targetKept & FILE_ATTRIBUTE_READONLY) != 0) {
            if (!::SetFileAttributesW(m_target.c_str(), writable(targetKept)))
                ThrowLastError("attributes");
            targetUnlocked = true;
        }
        CheckWriteStep(m_fault, WriteStep::Rename, "rename");
        MoveOver(m_temporary, m_target);
        m_temporary.clear();
        if ((kept & FILE_ATTRIBUTE_READONLY) != 0)
            ::SetFileAttributesW(m_target.c_str(), kept);
    } catch (...) {
        if (targetUnlocked)
            ::SetFileAttributesW(m_target.c_str(), targetKept);
        RemoveTemporary();
        throw;
    }
}

void StagedReplacement::RemoveTemporary() noexcept
{
    if (!m_temporary.empty())
        ::DeleteFileW(m_temporary.c_str());
    m_temporary.clear();
}

// Folder permissions on Windows are access lists that no attribute shows: the one sure answer
// is to make a file there, one that goes away when closed.
bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return false;
    const std::filesystem::path probe =
        folder / (L".write-probe-" + std::to_wstring(::GetCurrentProcessId()));
    const HANDLE handle =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

void IgnoreFileSizeLimitSignal()
{
    // Windows has no file-size signal: an over-limit write simply fails.
}

} // namespace nb
