#include "platform/Process.h"
#include "platform/StderrTail.h"
#include "platform/SystemError.h"
#include "platform/Utf8.h"
#include "platform/WindowsCommandLine.h"

#include <string>
#include <system_error>
#include <vector>
#include <windows.h>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD WaitTickMs = 25;
constexpr int StartAttempts = 3;

class Handle
{
public:
    explicit Handle(HANDLE handle = nullptr) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }
    HANDLE Get() const { return m_handle; }
    HANDLE* Put()
    {
        Reset();
        return &m_handle;
    }
    void Reset()
    {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle;
};

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string LastErrorText(DWORD error)
{
    return SystemErrorText(std::error_code(static_cast<int>(error), std::system_category()));
}

// A failed start: what() is the system's reason alone, once, in UTF-8; the caller names the
// program.
class StartError : public std::system_error
{
public:
    explicit StartError(DWORD error)
        : std::system_error(static_cast<int>(error), std::system_category()),
          m_text(LastErrorText(error))
    {
    }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// CreateProcessW with the program's full path, the quoted command line and, when asked, no
// window. The standard handles given are inherited, and no other handle is.
DWORD Create(const ProgramLaunch& launch, HANDLE input, HANDLE output, HANDLE error,
             PROCESS_INFORMATION& process, DWORD extraFlags = 0)
{
    // Windows' wide strings hold UTF-16 units.
    const std::u16string commandUnits =
        Utf8ToUtf16(WindowsCommandLine(Utf8(launch.Program), launch.Arguments));
    std::wstring commandLine(commandUnits.begin(), commandUnits.end());
    const std::wstring program = launch.Program.wstring();
    const std::wstring folder = launch.WorkingDirectory.wstring();

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    if (launch.HiddenWindow) {
        startup.StartupInfo.dwFlags |= STARTF_USESHOWWINDOW;
        startup.StartupInfo.wShowWindow = SW_HIDE;
    }
    DWORD flags = CREATE_UNICODE_ENVIRONMENT | extraFlags;
    if (launch.HiddenWindow)
        flags |= CREATE_NO_WINDOW;

    // With redirected handles, only those three are inherited: no other handle of the editor
    // (an open save, a pipe of another run) leaks into the child.
    HANDLE inherited[3] = {input, output, error};
    const bool redirect = input != nullptr;
    std::vector<char> attributeBuffer;
    if (redirect) {
        startup.StartupInfo.cb = sizeof(STARTUPINFOEXW);
        flags |= EXTENDED_STARTUPINFO_PRESENT;
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = input;
        startup.StartupInfo.hStdOutput = output;
        startup.StartupInfo.hStdError = error;
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributeBuffer.resize(size);
        startup.lpAttributeList =
            reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
        if (!::InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size))
            return ::GetLastError();
        if (!::UpdateProcThreadAttribute(startup.lpAttributeList, 0,
                                         PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                         sizeof inherited, nullptr, nullptr)) {
            const DWORD failure = ::GetLastError();
            ::DeleteProcThreadAttributeList(startup.lpAttributeList);
            return failure;
        }
    }

    const BOOL created = ::CreateProcessW(
        program.c_str(), commandLine.data(), nullptr, nullptr, redirect ? TRUE : FALSE, flags,
        nullptr, folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &process);
    const DWORD result = created ? ERROR_SUCCESS : ::GetLastError();
    if (redirect)
        ::DeleteProcThreadAttributeList(startup.lpAttributeList);
    return result;
}

// Create, tried again while the start fails with ERROR_INTERNAL_ERROR. Wine 8 answers so when
// the new process ended while Wine was still setting it up, before any of the program's own code
// ran: rarely, a few starts in ten thousand on a busy machine. Nothing of the program has run,
// so another start runs it as if the first had not been tried.
DWORD CreateRetryingWineSetUp(const ProgramLaunch& launch, HANDLE input, HANDLE output,
                              HANDLE error, PROCESS_INFORMATION& process, DWORD extraFlags = 0)
{
    DWORD result = ERROR_SUCCESS;
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        result = Create(launch, input, output, error, process, extraFlags);
        if (result != ERROR_INTERNAL_ERROR)
            break;
    }
    return result;
}

// Appends what the pipe holds now, without blocking; keeps only the tail.
void ReadAvailable(HANDLE pipe, StderrTail& tail)
{
    char chunk[1024];
    DWORD available = 0;
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        DWORD got = 0;
        if (!::ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) || got == 0)
            return;
        tail.Append(std::string_view(chunk, got));
    }
}

} // namespace

// Nothing to reap on Windows: closing the process handle lets the process go when it ends.
struct DetachedProgram::Watch
{
    Handle Process;
    std::string Program;
};

bool DetachedProgram::HasEnded() const
{
    return !m_watch || ::WaitForSingleObject(m_watch->Process.Get(), 0) != WAIT_TIMEOUT;
}

std::optional<DetachedEnd> DetachedProgram::End() const
{
    if (!m_watch || ::WaitForSingleObject(m_watch->Process.Get(), 0) != WAIT_OBJECT_0)
        return std::nullopt;
    DetachedEnd end;
    end.Program = m_watch->Program;
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(m_watch->Process.Get(), &exitCode))
        end.ExitCode = static_cast<int>(exitCode);
    // The process keeps its times after it ended, in units of 100 ns.
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (::GetProcessTimes(m_watch->Process.Get(), &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        end.After = std::chrono::milliseconds(
            static_cast<std::chrono::milliseconds::rep>((ticks(exited) - ticks(created)) / 10000));
    }
    return end;
}

DetachedProgram StartDetached(const ProgramLaunch& launch)
{
    PROCESS_INFORMATION process{};
    const DWORD error = CreateRetryingWineSetUp(launch, nullptr, nullptr, nullptr, process);
    if (error != ERROR_SUCCESS)
        throw StartError(error);
    ::CloseHandle(process.hThread);
    auto watch = std::make_shared<DetachedProgram::Watch>();
    *watch->Process.Put() = process.hProcess;
    watch->Program = Utf8(launch.Program.filename());
    return DetachedProgram(watch);
}

ProgramOutcome RunAndWait(const ProgramLaunch& launch, std::chrono::milliseconds bound,
                          const std::function<void()>& whileWaiting)
{
    ProgramOutcome outcome;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd;
    Handle writeEnd;
    Handle nullInput(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr));
    Handle nullOutput(::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, OPEN_EXISTING, 0, nullptr));
    if (nullInput.Get() == INVALID_HANDLE_VALUE || nullOutput.Get() == INVALID_HANDLE_VALUE ||
        !::CreatePipe(readEnd.Put(), writeEnd.Put(), &inheritable, 0) ||
        !::SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0)) {
        outcome.Reason = LastErrorText(::GetLastError());
        return outcome;
    }

    // A job holds the program and whatever it starts, so that a hung program is stopped with
    // its children, as the process group does off Windows. Started suspended, it can start
    // nothing before it is in the job. The job is a help, not a need: without one (the editor's
    // own job may forbid one), the program runs all the same and only it is stopped.
    PROCESS_INFORMATION process{};
    const DWORD error = CreateRetryingWineSetUp(launch, nullInput.Get(), nullOutput.Get(),
                                                writeEnd.Get(), process, CREATE_SUSPENDED);
    writeEnd.Reset();
    if (error != ERROR_SUCCESS) {
        outcome.Reason = LastErrorText(error);
        return outcome;
    }
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    Handle job(::CreateJobObjectW(nullptr, nullptr));
    if (job.Get() != nullptr && !::AssignProcessToJobObject(job.Get(), processHandle.Get()))
        job.Reset();
    const auto stop = [&] {
        if (job.Get() == nullptr || !::TerminateJobObject(job.Get(), 1))
            ::TerminateProcess(processHandle.Get(), 1);
        ::WaitForSingleObject(processHandle.Get(), INFINITE);
    };

    // Still suspended, it has run none of its code: a failed resume is a failed start.
    if (::ResumeThread(threadHandle.Get()) == static_cast<DWORD>(-1)) {
        outcome.Reason = LastErrorText(::GetLastError());
        stop();
        return outcome;
    }
    outcome.Started = true;

    StderrTail tail;
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        const DWORD waited = ::WaitForSingleObject(processHandle.Get(), WaitTickMs);
        ReadAvailable(readEnd.Get(), tail);
        if (waited == WAIT_OBJECT_0)
            break;
        // Without a wait that works, it cannot be watched: stopped rather than left running.
        if (waited == WAIT_FAILED) {
            outcome.Reason = LastErrorText(::GetLastError());
            stop();
            return outcome;
        }
        if (Clock::now() >= deadline) {
            stop();
            outcome.TimedOut = true;
            break;
        }
        if (whileWaiting)
            whileWaiting();
    }
    ReadAvailable(readEnd.Get(), tail);
    outcome.Reason = tail.LastLine();

    DWORD exitCode = 0;
    if (outcome.TimedOut)
        return outcome;
    if (!::GetExitCodeProcess(processHandle.Get(), &exitCode)) {
        outcome.Reason = LastErrorText(::GetLastError());
        return outcome;
    }
    outcome.ExitCode = static_cast<int>(exitCode);
    return outcome;
}

} // namespace nb
