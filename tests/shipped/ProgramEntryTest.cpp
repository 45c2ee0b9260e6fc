// What the built editor sets up at its entry, seen from outside in the running program.
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

const std::filesystem::path BuiltProgram =
    std::filesystem::path(NB_PROGRAM_DIR) / "NebularkCharacterEditor";

// How long a start may take on a busy machine.
constexpr std::chrono::seconds StartPatience{30};

// The editor started with these arguments in `folder`, with an empty Wine prefix so that it
// finds no game. Qt's platform is the offscreen one, chosen by QT_QPA_PLATFORM unless the
// arguments choose it (the variables that would pick a display are then unset too).
class RunningEditor
{
public:
    RunningEditor(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& folder, bool platformInArguments = false)
    {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::string prefix = (folder / "no-game-prefix").string();
        m_process = ::fork();
        if (m_process == 0) {
            if (::chdir(folder.c_str()) != 0)
                std::_Exit(126);
            if (platformInArguments) {
                for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                    ::unsetenv(name);
            } else {
                ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            }
            ::setenv("WINEPREFIX", prefix.c_str(), 1);
            ::execv(program.c_str(), argv.data());
            std::_Exit(127);
        }
    }
    RunningEditor(const RunningEditor&) = delete;
    RunningEditor& operator=(const RunningEditor&) = delete;
    ~RunningEditor()
    {
        if (m_process > 0) {
            ::kill(m_process, SIGKILL);
            ::waitpid(m_process, nullptr, 0);
        }
    }

    pid_t Process() const { return m_process; }
    // Whether the editor still runs; false once it has ended.
    bool Runs()
    {
        int status = 0;
        if (m_process <= 0 || ::waitpid(m_process, &status, WNOHANG) != m_process)
            return m_process > 0;
        m_process = -1;
        return false;
    }

private:
    pid_t m_process = -1;
};

// The files opened in some folders, as the system reports them while a program runs.
class OpenedFiles
{
public:
    explicit OpenedFiles(const std::vector<std::filesystem::path>& folders)
        : m_watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        for (const auto& folder : folders)
            m_folders[::inotify_add_watch(m_watch, folder.c_str(), IN_OPEN)] = folder;
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    ~OpenedFiles() { ::close(m_watch); }

    // Waits until a file that `wanted` accepts has been opened (true), or the editor has ended
    // or StartPatience has passed (false).
    bool WaitFor(const std::function<bool(const std::filesystem::path&)>& wanted,
                 RunningEditor& editor)
    {
        const auto deadline = std::chrono::steady_clock::now() + StartPatience;
        for (;;) {
            for (const auto& file : m_opened)
                if (wanted(file))
                    return true;
            if (!editor.Runs() || std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd ready{m_watch, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char events[4096];
            const ssize_t size = ::read(m_watch, events, sizeof events);
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0)
                    m_opened.push_back(m_folders[event->wd] / event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_watch;
    std::map<int, std::filesystem::path> m_folders;
    std::vector<std::filesystem::path> m_opened;
};

// The process's ignored signals, from /proc; nothing when it cannot be read.
std::optional<unsigned long long> IgnoredSignals(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("SigIgn:"))
            return std::stoull(line.substr(7), nullptr, 16);
    return std::nullopt;
}

// A write beyond a file-size limit must fail with a message rather than kill the editor, so the
// editor ignores SIGXFSZ from its start.
TEST(ProgramEntry, TheEditorIgnoresTheFileSizeSignal)
{
    test::TempFolder folder;
    RunningEditor editor(BuiltProgram, {}, folder.Path());
    ASSERT_GT(editor.Process(), 0);
    const unsigned long long fileSizeSignal = 1ull << (SIGXFSZ - 1);
    bool ignored = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ignored && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(editor.Runs()) << "the editor ended at start";
        const std::optional<unsigned long long> mask = IgnoredSignals(editor.Process());
        // Until exec is done, the child still shows this test's own signals.
        std::error_code ec;
        ignored =
            mask && (*mask & fileSizeSignal) != 0 &&
            std::filesystem::read_symlink("/proc/" + std::to_string(editor.Process()) + "/exe",
                                          ec) == std::filesystem::weakly_canonical(BuiltProgram);
        if (!ignored)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ignored) << "SIGXFSZ is not ignored by " << BuiltProgram;
}

// A look file on the command line is opened as the system names it: a name that is not UTF-8,
// a name like one of Qt's options; Qt's own options still reach Qt (without its platform
// named, the editor would find no display and end).
TEST(ProgramEntry, TheLookFileNamedOnTheCommandLineIsOpened)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* lookFile;
        bool platformInArguments;
    } cases[] = {
        {{"{folder}/Juni \xE9t\xE9.nblook"}, "Juni \xE9t\xE9.nblook", false},
        {{"-style=windows.nblook"}, "-style=windows.nblook", false},
        {{"-platform", "offscreen", "-style=windows.nblook"}, "-style=windows.nblook", true},
        {{"--", "-reverse"}, "-reverse", false},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const std::filesystem::path lookFile = folder / c.lookFile;
        test::WriteBytes(lookFile, "Nebulark look 1\n[Juni]\nhead = ge_female1_head\n");
        std::vector<std::string> arguments = c.arguments;
        if (arguments.front().starts_with("{folder}"))
            arguments.front().replace(0, 8, folder.Path().string());
        OpenedFiles opened({folder.Path()});

        RunningEditor editor(BuiltProgram, arguments, folder.Path(), c.platformInArguments);

        EXPECT_TRUE(opened.WaitFor([&](const auto& file) { return file == lookFile; }, editor))
            << c.lookFile << (editor.Runs() ? " was not opened" : ": the editor ended");
    }
}

// Copied into a folder whose name is not UTF-8, the editor finds its files there: it reads its
// costume file and Trent's head picture from that folder.
TEST(ProgramEntry, AProgramFolderWhoseNameIsNotUtf8IsFound)
{
    test::TempFolder folder;
    const std::filesystem::path program = folder / "Editor \xE9t\xE9 \xFF";
    std::filesystem::copy(NB_PROGRAM_DIR, program, std::filesystem::copy_options::recursive);
    OpenedFiles opened({program, program / "heads"});

    RunningEditor editor(program / "NebularkCharacterEditor", {}, folder.Path());

    EXPECT_TRUE(opened.WaitFor(
        [&](const auto& file) { return file == program / "EditorCostumes.ini"; }, editor));
    EXPECT_TRUE(opened.WaitFor(
        [&](const auto& file) {
            return file.parent_path() == program / "heads" && file.extension() == ".jpg";
        },
        editor));
}

} // namespace
} // namespace nb
