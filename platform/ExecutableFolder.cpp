#include "platform/ExecutableFolder.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace nb {

std::filesystem::path ExecutableFolder()
{
#ifdef _WIN32
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0)
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                    "Cannot find the editor's own folder");
        // A name cut to the buffer fills it to the end.
        if (length < file.size()) {
            file.resize(length);
            return std::filesystem::path(file).parent_path();
        }
        file.resize(file.size() * 2);
    }
#else
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::system_error(error, "Cannot find the editor's own folder");
    return file.parent_path();
#endif
}

} // namespace nb
