#include "platform/FileIo.h"
#include "platform/TemporaryName.h"

#include <algorithm>
#include <optional>
#include <string>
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
    BOOL Close()
    {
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

// Removes the temporaries that writers of this target left behind when they were killed. One
// whose process still runs may be another writer at work, and ours may be another thread's.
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
        if (owner && *owner != ::GetCurrentProcessId() && ProcessIsGone(*owner) &&
            entry->is_regular_file(ec))
            ::DeleteFileW(entry->path().c_str());
    }
}

} // namespace

std::string ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes)
{
    Handle handle(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Get() == INVALID_HANDLE_VALUE)
        ThrowLastError("open");
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
        throw std::system_error(NotRegularFile(), "open");
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.Get(), &size))
        ThrowLastError("stat");
    if (static_cast<std::uintmax_t>(size.QuadPart) > maxBytes)
        throw FileTooLargeError(static_cast<std::uintmax_t>(size.QuadPart));

    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD got = 0;
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1 << 20));
        if (!::ReadFile(handle.Get(), bytes.data() + filled, want, &got, nullptr))
            ThrowLastError("read");
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::path target = file;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec) && std::filesystem::exists(target, ec))
        target = std::filesystem::canonical(target);
    if (std::filesystem::is_directory(target, ec))
        throw std::system_error(ERROR_ACCESS_DENIED, std::system_category(), "open");

    RemoveLeftoverTemporaries(target);
    std::filesystem::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    const std::string targetName = Utf8Name(target);
    for (int attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
        const std::string name = TemporaryName(targetName, ::GetCurrentProcessId(), attempt);
        temporary = target.parent_path() / std::u8string(name.begin(), name.end());
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE &&
            (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100))
            ThrowLastError("create");
    }
    Handle handle(created);

    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            if (!::WriteFile(handle.Get(), bytes.data() + done, want, &written, nullptr))
                ThrowLastError("write");
            done += written;
        }
        if (!::FlushFileBuffers(handle.Get()))
            ThrowLastError("flush");
        if (!handle.Close())
            ThrowLastError("close");
        if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ThrowLastError("rename");
    } catch (...) {
        ::DeleteFileW(temporary.c_str());
        throw;
    }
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
