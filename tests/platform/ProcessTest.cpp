#include "platform/Process.h"

#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include "platform/HostPath.h"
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
// A program's name as Windows wants it, with its extension.
const char* const ProgramName = "program.exe";

std::string WindowsErrorText(DWORD code)
{
    return SystemErrorText(std::error_code(static_cast<int>(code), std::system_category()));
}
#else
const char* const ProgramName = "program";

// Gone for good: no process, not even a zombie waiting to be reaped.
bool IsGone(pid_t pid)
{
    return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

bool GoneSoon(pid_t pid)
{
    for (int i = 0; i < 200 && !IsGone(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return IsGone(pid);
}

#endif

#ifndef _WIN32
// A stand-in program that writes its folder, its arguments and its process id, then "done".
void WriteRecorder(const std::filesystem::path& script, const std::filesystem::path& record)
{
    const std::string out = "'" + record.string() + "'";
    WriteScript(script, "pwd > " + out +
                            ".tmp\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> " +
                            out +
                            ".tmp\n"
                            "echo $$ > " +
                            out +
                            ".pid\n"
                            "mv " +
                            out + ".tmp " + out);
}

TEST(ProcessTest, DetachedStartRunsInItsFolderWithEachArgumentWholeAndIsReaped)
{
    TempFolder folder;
    const std::filesystem::path gameFolder = folder / "Game folder";
    std::filesystem::create_directory(gameFolder);
    WriteRecorder(gameFolder / "game", folder / "record");

    ProgramLaunch launch;
    launch.Program = gameFolder / "game";
    launch.Arguments = TrickyArguments;
    launch.WorkingDirectory = gameFolder;
    StartDetached(launch);

    ASSERT_TRUE(AppearsSoon(folder / "record"));
    EXPECT_EQ(ReadBytes(folder / "record"), gameFolder.string() + "\n" + Lines(TrickyArguments));
    EXPECT_FALSE(std::filesystem::exists(gameFolder / "injected"));
    const pid_t pid = std::stoi(ReadBytes(folder / "record.pid"));
    EXPECT_TRUE(GoneSoon(pid)) << "process " << pid << " was left as a zombie";
}

#else
TEST(ProcessTest, DetachedStartRunsInItsFolderWithEachArgumentWhole)
{
    TempFolder folder;
    const std::filesystem::path gameFolder = folder / "Game folder";
    std::filesystem::create_directory(gameFolder);
    WriteStandIn(gameFolder / "game.exe", {"record " + PathText(folder / "record")});

    ProgramLaunch launch;
    launch.Program = gameFolder / "game.exe";
    launch.Arguments = TrickyArguments;
    launch.WorkingDirectory = gameFolder;
    StartDetached(launch);

    ASSERT_TRUE(AppearsSoon(folder / "record"));
    EXPECT_EQ(ReadBytes(folder / "record"), PathText(gameFolder) + "\n" + Lines(TrickyArguments));
    EXPECT_FALSE(std::filesystem::exists(gameFolder / "injected"));
}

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

struct OutcomeCase
{
    const char* name;
    std::string script;             // POSIX: the shell stand-in
    std::vector<std::string> steps; // Windows: the C++ stand-in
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
#ifdef _WIN32
    WriteStandIn(folder / ProgramName, c.steps);
#else
    WriteScript(folder / ProgramName, c.script);
#endif
    ProgramLaunch launch;
    launch.Program = folder / ProgramName;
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

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Cases, RunAndWaitTest,
    testing::Values(
        OutcomeCase{"Success", "", {"exit 0"}, false, 0, ""},
        OutcomeCase{"FailureKeepsLastStderrLine",
                    "",
                    {"stderr first", "stderr the last line", "stderr ", "exit 4"},
                    false,
                    4,
                    "the last line"},
        OutcomeCase{"StdoutIsNotAReason", "", {"stdout on stdout", "exit 1"}, false, 1, ""},
        OutcomeCase{
            "ClosedStderrThenFailed", "", {"close-stderr", "sleep 200", "exit 5"}, false, 5, ""},
        OutcomeCase{"HangIsStopped", "", {"stderr working", "sleep 30000"}, true, -1, "working"}),
    [](const testing::TestParamInfo<OutcomeCase>& testCase) { return testCase.param.name; });

// The stand-in starts a second one that would sleep long after the first was stopped.
TEST(ProcessTest, StoppingAHungProgramStopsWhatItStarted)
{
    TempFolder folder;
    WriteStandIn(folder / "child.exe", {"sleep 30000"});
    WriteStandIn(folder / "program.exe",
                 {"spawn " + PathText(folder / "child.exe"), "sleep 30000"});
    ProgramLaunch launch;
    launch.Program = folder / "program.exe";
    // Long enough for both to start on a loaded machine.
    const ProgramOutcome outcome = RunAndWait(launch, 5s, {});

    EXPECT_TRUE(outcome.TimedOut);
    ASSERT_TRUE(std::filesystem::exists(folder / "child.exe.pid"));
    const DWORD child = static_cast<DWORD>(std::stoul(ReadBytes(folder / "child.exe.pid")));
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, child);
    if (process != nullptr) {
        EXPECT_EQ(::WaitForSingleObject(process, 2000), WAIT_OBJECT_0) << "the child still runs";
        ::CloseHandle(process);
    }
}
#else
INSTANTIATE_TEST_SUITE_P(
    Cases, RunAndWaitTest,
    testing::Values(
        OutcomeCase{"Success", "exit 0", {}, false, 0, ""},
        OutcomeCase{"FailureKeepsLastStderrLine",
                    "echo first >&2; printf 'the last line\\r\\n\\n' >&2; exit 4",
                    {},
                    false,
                    4,
                    "the last line"},
        OutcomeCase{"StdoutIsNotAReason", "echo on stdout; exit 1", {}, false, 1, ""},
        OutcomeCase{"KilledBySignal", "kill -9 $$", {}, false, -1, "ended by signal 9"},
        OutcomeCase{"ClosedStderrThenFailed", "exec 2>&-; sleep 0.2; exit 5", {}, false, 5, ""},
        OutcomeCase{"HangIsStopped", "echo working >&2; sleep 30", {}, true, -1, "working"}),
    [](const testing::TestParamInfo<OutcomeCase>& testCase) { return testCase.param.name; });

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
    const pid_t child = std::stoi(ReadBytes(folder / "child"));
    // Stopped, though perhaps not yet reaped by whoever adopted it.
    bool stopped = false;
    for (int i = 0; i < 200 && !stopped; ++i) {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string pidField, name, state;
        stopped = !(stat >> pidField >> name >> state) || state == "Z";
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(stopped);
}

// Ended: gone, or a zombie that whoever adopted it has still to reap.
bool HasEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

// As wine does, the program starts a helper in a session of its own, which starts another:
// neither is in the program's process group, and both must be stopped with it by the time
// RunAndWait returns.
TEST(ProcessTest, StoppingAHungProgramStopsWhatItStartedInSessionsOfTheirOwn)
{
    TempFolder folder;
    WriteStandIn(folder / "helper2", {"sleep 30000"});
    WriteStandIn(folder / "helper1", {"spawn " + (folder / "helper2").string(), "sleep 30000"});
    WriteStandIn(folder / "program", {"spawn " + (folder / "helper1").string(), "sleep 30000"});
    ProgramLaunch launch;
    launch.Program = folder / "program";
    // Long enough for all three to start on a loaded machine.
    const ProgramOutcome outcome = RunAndWait(launch, 2s, {});

    EXPECT_TRUE(outcome.TimedOut);
    for (const char* helper : {"helper1", "helper2"}) {
        SCOPED_TRACE(helper);
        ASSERT_TRUE(std::filesystem::exists(folder / (std::string(helper) + ".pid")));
        const pid_t pid = std::stoi(ReadBytes(folder / (std::string(helper) + ".pid")));
        const bool ended = HasEnded(pid);
        if (!ended)
            ::kill(pid, SIGKILL); // this test's own helper: not left running
        EXPECT_TRUE(ended) << "process " << pid << " still runs";
    }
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
