#include "platform/Process.h"

#include "platform/HostPath.h"
#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include "platform/SystemError.h"

#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::ScopedEnvironmentVariable;
using test::TempFolder;
using test::WriteBytes;
using test::WriteScript;
using test::WriteStandIn;

// Arguments that a shell would split, expand or run.
const std::vector<std::string> TrickyArguments{
    "two words", "it's \"quoted\"", "$(touch injected)", "; touch injected", "Spielstände ü", ""};

std::string Lines(const std::vector<std::string>& texts)
{
    std::string lines;
    for (const std::string& text : texts)
        lines += text + "\n";
    return lines;
}

// Waits (briefly) for a file that a started program writes last.
bool AppearsSoon(const std::filesystem::path& file)
{
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(10ms);
    return std::filesystem::exists(file);
}

#ifdef _WIN32
// A program's file name as Windows wants it, with its extension.
std::string ProgramFile(const std::string& name)
{
    return name + ".exe";
}

std::string WindowsErrorText(DWORD code)
{
    return SystemErrorText(std::error_code(static_cast<int>(code), std::system_category()));
}

bool HasEnded(long pid)
{
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return true;
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

// Windows keeps no zombies: an ended process is gone.
bool IsGone(long pid)
{
    return HasEnded(pid);
}

void Stop(long pid)
{
    const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (process != nullptr) {
        ::TerminateProcess(process, 1);
        ::CloseHandle(process);
    }
}
#else
std::string ProgramFile(const std::string& name)
{
    return name;
}

// Gone for good: no process, not even a zombie waiting to be reaped.
bool IsGone(long pid)
{
    return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

// Ended: gone, or a zombie that whoever adopted it has still to reap.
bool HasEnded(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

void Stop(long pid)
{
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}
#endif

bool GoneSoon(long pid)
{
    for (int i = 0; i < 200 && !IsGone(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return IsGone(pid);
}

// The stand-in writes its process id, then its folder and arguments.
TEST(ProcessTest, DetachedStartRunsInItsFolderWithEachArgumentWholeAndIsReaped)
{
    TempFolder folder;
    const std::filesystem::path gameFolder = folder / "Game folder";
    std::filesystem::create_directory(gameFolder);
    const std::filesystem::path game = gameFolder / ProgramFile("game");
    WriteStandIn(
        game, {"pid " + PathText(folder / "record.pid"), "record " + PathText(folder / "record")});

    ProgramLaunch launch;
    launch.Program = game;
    launch.Arguments = TrickyArguments;
    launch.WorkingDirectory = gameFolder;
    StartDetached(launch);

    ASSERT_TRUE(AppearsSoon(folder / "record"));
    EXPECT_EQ(ReadBytes(folder / "record"), PathText(gameFolder) + "\n" + Lines(TrickyArguments));
    EXPECT_FALSE(std::filesystem::exists(gameFolder / "injected"));
    const long pid = std::stol(ReadBytes(folder / "record.pid"));
    EXPECT_TRUE(GoneSoon(pid)) << "process " << pid << " was left as a zombie";
}

#ifdef _WIN32
// A file that is no program: the system's reason once, without the path (the caller names
// the program) and without "Unknown error".
TEST(ProcessTest, StartOfAFileThatIsNoProgramSaysSoPlainly)
{
    TempFolder folder;
    WriteBytes(folder / "game.exe", "not a program");
    ProgramLaunch launch;
    launch.Program = folder / "game.exe";
    try {
        StartDetached(launch);
        FAIL() << "started a text file";
    } catch (const std::system_error& error) {
        const std::string text = error.what();
        EXPECT_EQ(text, SystemErrorText(error.code()));
        EXPECT_EQ(text.find("game.exe"), std::string::npos) << text;
        EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
    }
    const ProgramOutcome outcome = RunAndWait(launch, 5s, {});
    EXPECT_FALSE(outcome.Started);
    EXPECT_EQ(outcome.Reason.find("Unknown error"), std::string::npos) << outcome.Reason;
}
#endif

TEST(ProcessTest, DetachedStartOfAMissingProgramThrows)
{
    TempFolder folder;
    ProgramLaunch launch;
    launch.Program = folder / "no such game";
    EXPECT_THROW(StartDetached(launch), std::system_error);
}

#ifndef _WIN32
// A Windows program runs through the wine found on PATH, with the prefix set.
TEST(ProcessTest, WindowsProgramRunsThroughWineWithItsPrefix)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "bin");
    WriteScript(folder / "bin" / "wine",
                "{ echo \"$WINEPREFIX\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                    (folder / "record").string() + "'");
    WriteBytes(folder / "Game.exe", std::string("MZ\x90\0\3\0", 6));
    const ScopedEnvironmentVariable path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    const ScopedEnvironmentVariable prefix("WINEPREFIX", "/somewhere/else");

    ProgramLaunch launch;
    launch.Program = folder / "Game.exe";
    launch.Arguments = TrickyArguments;
    launch.WinePrefix = folder / "prefix";
    const ProgramOutcome outcome = RunAndWait(launch, 5s, {});

    EXPECT_TRUE(outcome.Started);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Reason;
    EXPECT_EQ(ReadBytes(folder / "record"),
              Lines({(folder / "prefix").string(), (folder / "Game.exe").string()}) +
                  Lines(TrickyArguments));
}

TEST(ProcessTest, WindowsProgramWithoutWineIsNotStarted)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "empty");
    WriteBytes(folder / "Game.exe", "MZ");
    const ScopedEnvironmentVariable path("PATH", (folder / "empty").string());

    ProgramLaunch launch;
    launch.Program = folder / "Game.exe";
    const ProgramOutcome outcome = RunAndWait(launch, 5s, {});
    EXPECT_FALSE(outcome.Started);
    EXPECT_EQ(outcome.Reason, "wine: No such file or directory");
    try {
        StartDetached(launch);
        FAIL() << "started without wine";
    } catch (const std::system_error& error) {
        EXPECT_STREQ(error.what(), "wine: No such file or directory");
    }
}

#endif

struct DetachedEndCase
{
    const char* name;
    std::vector<std::string> steps; // the stand-in's
    int exitCode;
    const char* lastLine; // off Windows
};

class DetachedEndTest : public testing::TestWithParam<DetachedEndCase>
{
};

// Waits (briefly) for a detached program to end.
std::optional<DetachedEnd> EndSoon(const DetachedProgram& program)
{
    for (int i = 0; i < 500 && !program.HasEnded(); ++i)
        std::this_thread::sleep_for(10ms);
    return program.End();
}

TEST_P(DetachedEndTest, TellsHowTheProgramEndedWithItsLastLine)
{
    const DetachedEndCase& c = GetParam();
    TempFolder folder;
    WriteStandIn(folder / ProgramFile("launcher"), c.steps);
    ProgramLaunch launch;
    launch.Program = folder / ProgramFile("launcher");
    const DetachedProgram program = StartDetached(launch);

    const std::optional<DetachedEnd> end = EndSoon(program);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->Program, ProgramFile("launcher"));
    EXPECT_EQ(end->ExitCode, c.exitCode);
    EXPECT_EQ(end->Signal, 0);
#ifdef _WIN32
    EXPECT_EQ(end->LastLine, "");
#else
    EXPECT_EQ(end->LastLine, c.lastLine);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetachedEndTest,
    testing::Values(DetachedEndCase{"HandedOver",
                                    {"stdout handed over to the client", "exit 0"},
                                    0,
                                    "handed over to the client"},
                    // Either output may hold the error: a Windows program writes its own to stdout.
                    DetachedEndCase{
                        "FailureKeepsTheLastLineOfEitherOutput",
                        {"stdout first", "stderr-crlf Error: no client here", "stdout ", "exit 3"},
                        3,
                        "Error: no client here"},
                    DetachedEndCase{"SilentFailure", {"exit 1"}, 1, ""}),
    [](const testing::TestParamInfo<DetachedEndCase>& testCase) { return testCase.param.name; });

TEST(ProcessTest, NoProgramHasNoEnd)
{
    const DetachedProgram none;
    EXPECT_TRUE(none.HasEnded());
    EXPECT_EQ(none.End(), std::nullopt);
}

#ifndef _WIN32
// A megabyte of output never holds the program up, and the line it wrote last is kept.
TEST(ProcessTest, ADetachedProgramKilledAfterMuchOutputSaysWhichSignalWithItsLastLine)
{
    TempFolder folder;
    WriteScript(folder / "launcher", "head -c 1000000 /dev/zero | tr '\\0' x\n"
                                     "echo\necho 'the last words' >&2\nkill -9 $$");
    ProgramLaunch launch;
    launch.Program = folder / "launcher";
    const std::optional<DetachedEnd> end = EndSoon(StartDetached(launch));

    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->Signal, 9);
    EXPECT_EQ(end->LastLine, "the last words");
}

struct SearchPathCase
{
    const char* name;
    const char* path; // "{bin}" stands for the folder of the real programs, "{plain}" for one
                      // whose files of those names are not executable
    bool found;
};

class SearchPathTest : public testing::TestWithParam<SearchPathCase>
{
};

// The game's exe folder, the program's working folder, holds a wine and a steam of its own
// (and so does its bin/): PATH's relative entries would name them once the folder is entered.
TEST_P(SearchPathTest, ProgramsAreFoundInAbsoluteEntriesOfPathBeforeTheFolderChanges)
{
    const SearchPathCase& c = GetParam();
    TempFolder folder;
    const std::filesystem::path exeFolder = folder / "game" / "exe";
    const std::filesystem::path record = folder / "record";
    std::filesystem::create_directories(exeFolder / "bin");
    std::filesystem::create_directories(folder / "plain");
    std::filesystem::create_directories(folder / "bin");
    for (const std::string name : {"wine", "steam"}) {
        WriteScript(folder / "bin" / name, "echo 'on PATH' >> '" + record.string() + "'");
        WriteBytes(folder / "plain" / name, "echo 'not a program' >> '" + record.string() + "'");
        for (const std::filesystem::path& inGame : {exeFolder, exeFolder / "bin"})
            WriteScript(inGame / name, "echo \"the game's own\" >> '" + record.string() + "'");
    }
    WriteBytes(exeFolder / "Game.exe", "MZ");
    std::string path = c.path;
    for (const auto& [mark, value] : {std::pair{std::string("{bin}"), folder / "bin"},
                                      std::pair{std::string("{plain}"), folder / "plain"}})
        if (const std::size_t at = path.find(mark); at != std::string::npos)
            path.replace(at, mark.size(), value.string());
    const ScopedEnvironmentVariable searchPath("PATH", path);

    for (const std::filesystem::path& program :
         {exeFolder / "Game.exe", std::filesystem::path("steam")}) {
        SCOPED_TRACE(program.string());
        ProgramLaunch launch;
        launch.Program = program;
        launch.WorkingDirectory = exeFolder;
        const ProgramOutcome outcome = RunAndWait(launch, 5s, {});
        EXPECT_EQ(outcome.Started, c.found) << outcome.Reason;
        if (!c.found) {
            EXPECT_EQ(outcome.Reason, program.has_parent_path() ? "wine: No such file or directory"
                                                                : "No such file or directory");
        }
    }
    EXPECT_EQ(std::filesystem::exists(record) ? ReadBytes(record) : "",
              c.found ? "on PATH\non PATH\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SearchPathTest,
    testing::Values(SearchPathCase{"EmptyEntryFirst", ":{bin}:/usr/bin:/bin", true},
                    SearchPathCase{"DotEntryFirst", ".:{bin}", true},
                    SearchPathCase{"RelativeEntryFirst", "bin:{bin}", true},
                    SearchPathCase{"FileThatIsNoProgramFirst", "{plain}:{bin}", true},
                    SearchPathCase{"OnlyRelativeEntries", ":.:bin:", false}),
    [](const testing::TestParamInfo<SearchPathCase>& testCase) { return testCase.param.name; });
#endif

struct OutcomeCase
{
    const char* name;
    std::vector<std::string> steps; // the stand-in's
    bool timedOut;
    int exitCode;
    std::string reason;
};

class RunAndWaitTest : public testing::TestWithParam<OutcomeCase>
{
};

TEST_P(RunAndWaitTest, ReportsHowTheProgramEnded)
{
    const OutcomeCase& c = GetParam();
    TempFolder folder;
    WriteStandIn(folder / ProgramFile("program"), c.steps);
    ProgramLaunch launch;
    launch.Program = folder / ProgramFile("program");
    int calls = 0;
    const ProgramOutcome outcome = RunAndWait(launch, 1s, [&calls] { ++calls; });

    EXPECT_TRUE(outcome.Started);
    EXPECT_EQ(outcome.TimedOut, c.timedOut);
    EXPECT_EQ(outcome.ExitCode, c.exitCode);
    EXPECT_EQ(outcome.Reason, c.reason);
    if (c.timedOut) {
        EXPECT_GT(calls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunAndWaitTest,
    testing::Values(
        OutcomeCase{"Success", {"exit 0"}, false, 0, ""},
        OutcomeCase{"FailureKeepsLastStderrLine",
                    {"stderr first", "stderr-crlf the last line", "stderr ", "exit 4"},
                    false,
                    4,
                    "the last line"},
        OutcomeCase{"StdoutIsNotAReason", {"stdout on stdout", "exit 1"}, false, 1, ""},
        OutcomeCase{
            "ClosedStderrThenFailed", {"close-stderr", "sleep 200", "exit 5"}, false, 5, ""},
        OutcomeCase{"HangIsStopped", {"stderr working", "sleep 30000"}, true, -1, "working"}),
    [](const testing::TestParamInfo<OutcomeCase>& testCase) { return testCase.param.name; });

// The program starts a helper, which starts another (off Windows each in a session of its own,
// as wine starts its helpers, so neither is in the program's process group): both must be
// stopped with it by the time RunAndWait returns.
TEST(ProcessTest, StoppingAHungProgramStopsWhatItStartedInSessionsOfTheirOwn)
{
    TempFolder folder;
    const std::filesystem::path helper1 = folder / ProgramFile("helper1");
    const std::filesystem::path helper2 = folder / ProgramFile("helper2");
    WriteStandIn(helper2, {"sleep 30000"});
    WriteStandIn(helper1, {"spawn " + PathText(helper2), "sleep 30000"});
    WriteStandIn(folder / ProgramFile("program"), {"spawn " + PathText(helper1), "sleep 30000"});
    ProgramLaunch launch;
    launch.Program = folder / ProgramFile("program");
    // Long enough for all three to start on a loaded machine.
    const ProgramOutcome outcome = RunAndWait(launch, 5s, {});

    EXPECT_TRUE(outcome.TimedOut);
    for (const std::filesystem::path& helper : {helper1, helper2}) {
        std::filesystem::path pidFile = helper;
        pidFile += ".pid";
        SCOPED_TRACE(PathText(helper));
        ASSERT_TRUE(std::filesystem::exists(pidFile));
        const long pid = std::stol(ReadBytes(pidFile));
        const bool ended = HasEnded(pid);
        if (!ended)
            Stop(pid); // this test's own helper: not left running
        EXPECT_TRUE(ended) << "process " << pid << " still runs";
    }
}

#ifndef _WIN32
// Only POSIX ends a program by a signal.
TEST(ProcessTest, AProgramKilledByASignalSaysWhich)
{
    TempFolder folder;
    WriteScript(folder / "program", "kill -9 $$");
    ProgramLaunch launch;
    launch.Program = folder / "program";
    const ProgramOutcome outcome = RunAndWait(launch, 1s, {});

    EXPECT_TRUE(outcome.Started);
    EXPECT_FALSE(outcome.TimedOut);
    EXPECT_EQ(outcome.ExitCode, -1);
    EXPECT_EQ(outcome.Reason, "ended by signal 9");
}

// A child the shell starts in the program's own process group.
TEST(ProcessTest, StoppingAHungProgramStopsWhatItStarted)
{
    TempFolder folder;
    WriteScript(folder / "program",
                "sleep 30 & echo $! > '" + (folder / "child").string() + "'; wait");
    ProgramLaunch launch;
    launch.Program = folder / "program";
    const ProgramOutcome outcome = RunAndWait(launch, 500ms, {});

    EXPECT_TRUE(outcome.TimedOut);
    ASSERT_TRUE(std::filesystem::exists(folder / "child"));
    const long child = std::stol(ReadBytes(folder / "child"));
    // Stopped, though perhaps not yet reaped by whoever adopted it.
    bool stopped = false;
    for (int i = 0; i < 200 && !stopped; ++i) {
        stopped = HasEnded(child);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(stopped);
}
#endif

TEST(ProcessTest, MissingProgramIsNotStarted)
{
    TempFolder folder;
    ProgramLaunch launch;
    launch.Program = folder / "missing";
    const ProgramOutcome outcome = RunAndWait(launch, 1s, {});
    EXPECT_FALSE(outcome.Started);
#ifdef _WIN32
    EXPECT_EQ(outcome.Reason, WindowsErrorText(ERROR_FILE_NOT_FOUND));
#else
    EXPECT_EQ(outcome.Reason, "No such file or directory");
#endif
}

} // namespace
} // namespace nb
