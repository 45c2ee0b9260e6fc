#include "platform/LinkTarget.h"

#include <string>
#include <windows.h>

namespace nb {
namespace {

// The path the system reaches the file or folder by, every link followed, in the form the user
// knows (without the \\?\ prefix); nothing when it cannot be opened.
std::optional<std::filesystem::path> FinalPath(const std::filesystem::path& path)
{
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = ::GetFinalPathNameByHandleW(handle, resolved.data(),
                                             static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
        if (length == 0 || length < resolved.size())
            break;
        resolved.resize(length);
    }
    ::CloseHandle(handle);
    if (length == 0)
        return std::nullopt;
    resolved.resize(length);
    if (resolved.starts_with(L"\\\\?\\UNC\\"))
        return std::filesystem::path(L"\\\\" + resolved.substr(8));
    if (resolved.starts_with(L"\\\\?\\"))
        return std::filesystem::path(resolved.substr(4));
    return std::filesystem::path(resolved);
}

} // namespace

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return std::nullopt;
    return FinalPath(file);
}

std::filesystem::path ResolvedPath(const std::filesystem::path& path)
{
    if (std::optional<std::filesystem::path> resolved = FinalPath(path))
        return std::move(*resolved);
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

} // namespace nb
