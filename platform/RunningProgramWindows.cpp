#include "platform/ProgramFileName.h"
#include "platform/RunningProgram.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

namespace nb {
namespace {

// Closes the handle when the scope ends.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ~ScopedHandle()
    {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::string Utf8Of(const wchar_t* wide)
{
    const std::wstring text(wide);
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

// The full path of the file the process runs; empty when it cannot be read.
std::filesystem::path ImageOf(DWORD processId)
{
    const ScopedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (process.Get() == nullptr)
        return {};
    std::wstring image(MAX_PATH, L'\0');
    DWORD size = static_cast<DWORD>(image.size());
    if (!::QueryFullProcessImageNameW(process.Get(), 0, image.data(), &size))
        return {};
    image.resize(size);
    return image;
}

} // namespace

bool IsProgramRunningIn(std::string_view name, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path canonicalFolder = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    const ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.Get() == INVALID_HANDLE_VALUE)
        return false;
    const std::string wanted = ProgramFileName(name);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry)) {
        if (!EqualIgnoringCase(Utf8Of(entry.szExeFile), wanted))
            continue;
        const std::filesystem::path image = ImageOf(entry.th32ProcessID);
        std::error_code unreadable;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(image, unreadable);
        if (image.empty() || unreadable)
            continue;
        if (std::mismatch(canonicalFolder.begin(), canonicalFolder.end(), resolved.begin(),
                          resolved.end())
                .first == canonicalFolder.end())
            return true;
    }
    return false;
}

bool IsProgramRunning(const std::filesystem::path& program, const std::filesystem::path&)
{
    const ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.Get() == INVALID_HANDLE_VALUE)
        return false;
    const std::u8string name = program.filename().u8string();
    const std::string wanted(name.begin(), name.end());
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry)) {
        std::error_code ignored;
        if (EqualIgnoringCase(Utf8Of(entry.szExeFile), wanted) &&
            std::filesystem::equivalent(ImageOf(entry.th32ProcessID), program, ignored))
            return true;
    }
    return false;
}

} // namespace nb
