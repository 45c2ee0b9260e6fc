#include "platform/Process.h"
#include "platform/ProcessTree.h"
#include "platform/StderrTail.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds WaitTick{25};
// Enough of the end of stderr to hold its last line.

bool IsWindowsProgram(const std::filesystem::path& program)
{
    std::ifstream in(program, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// The argument vector and environment of one start, kept alive until posix_spawn returns.
class SpawnCommand
{
public:
    explicit SpawnCommand(const ProgramLaunch& launch)
    {
        m_viaWine = launch.Program.has_parent_path() && IsWindowsProgram(launch.Program);
        if (m_viaWine)
            m_arguments.push_back("wine");
        m_arguments.push_back(launch.Program.string());
        m_arguments.insert(m_arguments.end(), launch.Arguments.begin(), launch.Arguments.end());

        const std::string prefixEntry = "WINEPREFIX=" + launch.WinePrefix.string();
        const bool setPrefix = m_viaWine && !launch.WinePrefix.empty();
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!(setPrefix && std::strncmp(*entry, "WINEPREFIX=", 11) == 0))
                m_environment.emplace_back(*entry);
        }
        if (setPrefix)
            m_environment.push_back(prefixEntry);
    }

    // posix_spawn's result: 0, or the error number.
    int Spawn(pid_t& pid, const posix_spawn_file_actions_t& actions,
              const posix_spawnattr_t& attributes)
    {
        std::vector<char*> argv = Pointers(m_arguments);
        std::vector<char*> envp = Pointers(m_environment);
        // wine, and a program given by its bare name, are found on PATH; a path runs as it is.
        const char* file = m_viaWine ? "wine" : argv[0];
        return ::posix_spawnp(&pid, file, &actions, &attributes, argv.data(), envp.data());
    }

    std::string Describe(int error) const
    {
        const std::string reason = std::generic_category().message(error);
        return m_viaWine ? "wine: " + reason : reason;
    }

    // Its what() reads as Describe does, so a caller can show it as it stands.
    std::system_error Failure(int error) const
    {
        return m_viaWine ? std::system_error(error, std::generic_category(), "wine")
                         : std::system_error(error, std::generic_category());
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        pointers.reserve(texts.size() + 1);
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    bool m_viaWine = false;
    std::vector<std::string> m_arguments;
    std::vector<std::string> m_environment;
};

// Spawn attributes: a process group of its own, no blocked signals, and every signal that
// the editor may have set to be ignored back to its default.
class SpawnAttributes
{
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        ::posix_spawnattr_setsigmask(&m_attributes, &none);
        ::posix_spawnattr_setsigdefault(&m_attributes, &all);
        ::posix_spawnattr_setpgroup(&m_attributes, 0);
        ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                      POSIX_SPAWN_SETPGROUP);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&m_attributes); }
    const posix_spawnattr_t& Get() const { return m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

class FileActions
{
public:
    explicit FileActions(const ProgramLaunch& launch)
    {
        ::posix_spawn_file_actions_init(&m_actions);
        ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (!launch.WorkingDirectory.empty())
            ::posix_spawn_file_actions_addchdir_np(&m_actions, launch.WorkingDirectory.c_str());
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { ::posix_spawn_file_actions_destroy(&m_actions); }

    // Standard output to the null device, standard error into the pipe's write end.
    void CaptureStderr(int pipeWriteEnd)
    {
        ::posix_spawn_file_actions_addopen(&m_actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_adddup2(&m_actions, pipeWriteEnd, STDERR_FILENO);
    }
    const posix_spawn_file_actions_t& Get() const { return m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Reads what is there without blocking; keeps only the tail. False once the pipe is closed.
bool ReadAvailable(int fd, StderrTail& tail)
{
    char chunk[1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            tail.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

} // namespace

struct DetachedProgram::Watch
{
    std::atomic<bool> Ended{false};
};

bool DetachedProgram::HasEnded() const
{
    return !m_watch || m_watch->Ended.load();
}

DetachedProgram StartDetached(const ProgramLaunch& launch)
{
    SpawnCommand command(launch);
    FileActions actions(launch);
    SpawnAttributes attributes;
    pid_t pid = 0;
    const int error = command.Spawn(pid, actions.Get(), attributes.Get());
    if (error != 0)
        throw command.Failure(error);
    // Waiting for this one child only: SIGCHLD and every other wait stay as they are. The
    // thread keeps the watch alive, so it reaps the child however long the caller keeps it.
    auto watch = std::make_shared<DetachedProgram::Watch>();
    std::thread([pid, watch] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        watch->Ended = true;
    }).detach();
    return DetachedProgram(watch);
}

ProgramOutcome RunAndWait(const ProgramLaunch& launch, std::chrono::milliseconds bound,
                          const std::function<void()>& whileWaiting)
{
    ProgramOutcome outcome;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        outcome.Reason = std::generic_category().message(errno);
        return outcome;
    }
    // Only the editor's end is non-blocking; the program writes to its stderr as usual.
    int readEnd = fds[0];
    ::fcntl(readEnd, F_SETFL, O_NONBLOCK);

    SpawnCommand command(launch);
    FileActions actions(launch);
    actions.CaptureStderr(fds[1]);
    SpawnAttributes attributes;
    pid_t pid = 0;
    const int error = command.Spawn(pid, actions.Get(), attributes.Get());
    ::close(fds[1]);
    if (error != 0) {
        ::close(readEnd);
        outcome.Reason = command.Describe(error);
        return outcome;
    }
    outcome.Started = true;

    StderrTail tail;
    const Clock::time_point deadline = Clock::now() + bound;
    Clock::time_point lastCall = Clock::now();
    int status = 0;
    bool observed = true;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR) {
            observed = false;
            break;
        }
        if (Clock::now() >= deadline) {
            // The whole tree, so that nothing it started lives on (wine starts helpers).
            KillProcessTree(pid);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            outcome.TimedOut = true;
            break;
        }
        pollfd watch{readEnd, POLLIN, 0};
        ::poll(&watch, readEnd >= 0 ? 1 : 0, static_cast<int>(WaitTick.count()));
        if (readEnd >= 0 && !ReadAvailable(readEnd, tail)) {
            ::close(readEnd);
            readEnd = -1;
        }
        if (whileWaiting && Clock::now() - lastCall >= WaitTick) {
            whileWaiting();
            lastCall = Clock::now();
        }
    }
    if (readEnd >= 0) {
        ReadAvailable(readEnd, tail);
        ::close(readEnd);
    }

    if (observed && !outcome.TimedOut && WIFEXITED(status))
        outcome.ExitCode = WEXITSTATUS(status);
    outcome.Reason = tail.LastLine();
    if (outcome.Reason.empty() && !observed)
        outcome.Reason = "its end could not be observed";
    if (outcome.Reason.empty() && observed && !outcome.TimedOut && WIFSIGNALED(status))
        outcome.Reason = "ended by signal " + std::to_string(WTERMSIG(status));
    return outcome;
}

} // namespace nb
