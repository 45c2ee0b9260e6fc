#include "platform/ProcessTree.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

// Through syscall(): glibc 2.36's <sys/pidfd.h> declares these without C linkage, so a C++
// program cannot link them.
int PidfdOpen(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

void PidfdSignal(int fd, int signal)
{
    ::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0);
}

// The parent of a process, from /proc/<pid>/stat; 0 once it is gone.
pid_t ParentOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The name in parentheses may hold blanks and parentheses itself.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

std::vector<pid_t> RunningProcesses()
{
    std::vector<pid_t> pids;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() &&
            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return pids;
}

// The processes of one tree, each held by a pidfd.
class ProcessTree
{
public:
    ProcessTree() = default;
    ProcessTree(const ProcessTree&) = delete;
    ProcessTree& operator=(const ProcessTree&) = delete;
    ~ProcessTree()
    {
        for (const Member& member : m_members)
            ::close(member.Fd);
    }

    // Takes the process in, stopped. False when it cannot be held (gone, or no pidfds).
    bool AddStopped(pid_t pid)
    {
        const int fd = PidfdOpen(pid);
        if (fd < 0)
            return false;
        m_members.push_back({pid, fd});
        PidfdSignal(fd, SIGSTOP);
        return true;
    }

    // Takes in, stopped, every process whose parent is in the tree. Whether any was new.
    bool AddStoppedChildren()
    {
        bool grew = false;
        for (const pid_t pid : RunningProcesses()) {
            if (Contains(pid) || !Contains(ParentOf(pid)) || !AddStopped(pid))
                continue;
            // The id may have passed to another process before the pidfd was taken: keep it
            // only if its parent is still in the tree.
            if (!Contains(ParentOf(pid))) {
                ::close(m_members.back().Fd);
                m_members.pop_back();
                continue;
            }
            grew = true;
        }
        return grew;
    }

    void KillAll() const
    {
        for (const Member& member : m_members)
            PidfdSignal(member.Fd, SIGKILL);
    }

    // Waits until every process has ended (a pidfd reads as ready then), at most `bound`.
    void WaitUntilEnded(std::chrono::milliseconds bound) const
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (const Member& member : m_members) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ended{member.Fd, POLLIN, 0};
            while (::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0))) < 0 &&
                   errno == EINTR) {
            }
        }
    }

private:
    struct Member
    {
        pid_t Pid;
        int Fd;
    };

    bool Contains(pid_t pid) const
    {
        return pid > 0 && std::any_of(m_members.begin(), m_members.end(),
                                      [pid](const Member& member) { return member.Pid == pid; });
    }

    std::vector<Member> m_members;
};

constexpr std::chrono::milliseconds EndBound{1000};

} // namespace

void KillProcessTree(pid_t root)
{
    // The group first: what stays in it is stopped even where it cannot be found as a child.
    ::kill(-root, SIGSTOP);
    ProcessTree tree;
    if (tree.AddStopped(root)) {
        while (tree.AddStoppedChildren()) {
        }
        tree.KillAll();
    }
    ::kill(-root, SIGKILL);
    tree.WaitUntilEnded(EndBound);
}

} // namespace nb
