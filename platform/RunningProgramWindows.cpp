#include "platform/RunningProgram.h"
#include "platform/Utf8.h"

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

// Whether the process runs the program file itself.
bool RunsProgram(DWORD processId, const std::filesystem::path& program)
{
    const ScopedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (process.Get() == nullptr)
        return false;
    std::wstring image(MAX_PATH, L'\0');
    DWORD size = static_cast<DWORD>(image.size());
    if (!::QueryFullProcessImageNameW(process.Get(), 0, image.data(), &size))
        return false;
    image.resize(size);
    std::error_code ignored;
    return std::filesystem::equivalent(std::filesystem::path(image), program, ignored);
}

} // namespace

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
        if (EqualIgnoringCase(Utf8Of(entry.szExeFile), wanted) &&
            RunsProgram(entry.th32ProcessID, program))
            return true;
    }
    return false;
}

} // namespace nb
