#include "platform/Process.h"
#include "platform/ProcessTree.h"
#include "platform/StderrTail.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds WaitTick{25};
// How often a detached program is looked at: its end, and its output to pass on.
constexpr std::chrono::milliseconds DetachedTick{100};

bool IsWindowsProgram(const std::filesystem::path& program)
{
    std::ifstream in(program, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// The search path as the editor was given it, or the system's default path without one.
std::string SearchPath()
{
    if (const char* path = std::getenv("PATH"))
        return path;
    std::string path(::confstr(_CS_PATH, nullptr, 0), '\0');
    ::confstr(_CS_PATH, path.data(), path.size());
    path.resize(path.empty() ? 0 : path.size() - 1);
    return path;
}

// The file a program named by itself is, found as execvp finds it, in PATH's absolute entries
// only. Empty when no entry holds it.
std::filesystem::path FoundOnPath(const std::string& name)
{
    const std::string path = SearchPath();
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string_view entry(path.data() + start, end - start);
        start = end + 1;
        if (!entry.starts_with('/'))
            continue;
        std::filesystem::path candidate = std::filesystem::path(entry) / name;
        struct stat status;
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// A path given relative to the editor's folder, made absolute so that the program's own
// working folder does not change which file it names.
std::filesystem::path FromEditorsFolder(const std::filesystem::path& program)
{
    if (!program.has_parent_path() || program.is_absolute())
        return program;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(program, error);
    return error ? program : absolute;
}

// The argument vector and environment of one start, kept alive until posix_spawn returns.
class SpawnCommand
{
public:
    explicit SpawnCommand(const ProgramLaunch& launch)
    {
        const std::filesystem::path program = FromEditorsFolder(launch.Program);
        m_viaWine = program.has_parent_path() && IsWindowsProgram(program);
        // Looked up now, while the editor's own folder is the working folder.
        if (m_viaWine)
            m_file = FoundOnPath("wine");
        else
            m_file = program.has_parent_path() ? program : FoundOnPath(program.string());
        if (m_viaWine)
            m_arguments.push_back("wine");
        m_arguments.push_back(program.string());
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
        if (m_file.empty())
            return ENOENT;
        std::vector<char*> argv = Pointers(m_arguments);
        std::vector<char*> envp = Pointers(m_environment);
        return ::posix_spawn(&pid, m_file.c_str(), &actions, &attributes, argv.data(), envp.data());
    }

    // What runs, as a player names it: "wine", or the program's file name.
    std::string Name() const
    {
        return m_viaWine ? "wine" : std::filesystem::path(m_arguments.front()).filename().string();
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
    std::filesystem::path m_file; // what posix_spawn runs; empty: not found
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
    // Standard output and error both into the file.
    void CaptureOutput(int file)
    {
        ::posix_spawn_file_actions_adddup2(&m_actions, file, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&m_actions, file, STDERR_FILENO);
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

// A file of its own for a detached program's output. A pipe would end the program (SIGPIPE)
// once the editor reading it has quit; a file takes what it writes however long it runs.
// Unnamed, so nothing is left behind. -1 when none can be made: the program then writes where
// the editor does.
int OutputFile()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0)
        return file;
    std::string name = (folder / "nb-output-XXXXXX").string();
    file = ::mkostemp(name.data(), O_CLOEXEC);
    if (file >= 0)
        ::unlink(name.c_str());
    return file;
}

// Passes on to the editor's standard error what the program wrote past `done`, keeping its
// tail. The part passed on is given back to the file system: it is not read again.
void PassOn(int file, off_t& done, StderrTail& tail)
{
    char chunk[4096];
    bool passed = false;
    for (;;) {
        const ssize_t got = ::pread(file, chunk, sizeof chunk, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        tail.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
        for (ssize_t written = 0; written < got;) {
            const ssize_t step =
                ::write(STDERR_FILENO, chunk + written, static_cast<std::size_t>(got - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                break; // the editor's own standard error is gone: the tail is kept all the same
            written += step;
        }
        done += got;
        passed = true;
    }
    if (passed)
        ::fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, done);
}

} // namespace

struct DetachedProgram::Watch
{
    std::atomic<bool> Ended{false};
    DetachedEnd End; // complete before Ended is set
};

bool DetachedProgram::HasEnded() const
{
    return !m_watch || m_watch->Ended.load();
}

std::optional<DetachedEnd> DetachedProgram::End() const
{
    if (!m_watch || !m_watch->Ended.load())
        return std::nullopt;
    return m_watch->End;
}

namespace {

// Waits for this one child only (SIGCHLD and every other wait stay as they are), passing its
// output on meanwhile, and notes how it ended.
void WatchDetached(pid_t pid, int output, DetachedProgram::Watch& watch, Clock::time_point started)
{
    StderrTail tail;
    off_t done = 0;
    int status = 0;
    bool observed = true;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (output >= 0)
            PassOn(output, done, tail);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR) {
            observed = false;
            break;
        }
        std::this_thread::sleep_for(DetachedTick);
    }
    if (output >= 0)
        ::close(output);
    DetachedEnd& end = watch.End;
    end.After = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    end.LastLine = tail.LastLine();
    // An end that cannot be told (another wait took it) counts as a good one: nothing to report.
    if (observed && WIFEXITED(status))
        end.ExitCode = WEXITSTATUS(status);
    if (observed && WIFSIGNALED(status))
        end.Signal = WTERMSIG(status);
    watch.Ended = true;
}

} // namespace

DetachedProgram StartDetached(const ProgramLaunch& launch)
{
    SpawnCommand command(launch);
    FileActions actions(launch);
    const int output = OutputFile();
    if (output >= 0)
        actions.CaptureOutput(output);
    SpawnAttributes attributes;
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    const int error = command.Spawn(pid, actions.Get(), attributes.Get());
    if (error != 0) {
        if (output >= 0)
            ::close(output);
        throw command.Failure(error);
    }
    // The thread keeps the watch alive, so it reaps the child however long the caller keeps it.
    auto watch = std::make_shared<DetachedProgram::Watch>();
    watch->End.Program = command.Name();
    std::thread([pid, output, watch, started] {
        WatchDetached(pid, output, *watch, started);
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
