// Save Trent while Nebulark runs: the game may write the save again, so the editor asks first.
#include "GameFixture.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/RunningProgram.h"
#include "savegame/SaveCurrentCostume.h"
#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"
#include "support/StoppableProgram.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::WriteBytes;

// Runs the game's program until the test ends: off Windows a process whose command line names
// it as Wine names a program it runs, in the given prefix; on Windows the program file itself.
class RunningGame
{
public:
    RunningGame(const std::filesystem::path& exe, const std::filesystem::path& prefix,
                const std::filesystem::path& stop)
        : m_running(Launch(exe, prefix, stop), stop)
    {
    }

private:
    static ProgramLaunch Launch(const std::filesystem::path& exe,
                                const std::filesystem::path& prefix,
                                const std::filesystem::path& stop)
    {
        ProgramLaunch launch;
#ifdef _WIN32
        (void)prefix;
        test::WriteStandIn(exe, {"wait-for " + PathText(stop)});
        launch.Program = exe;
#else
        (void)exe;
        // Wine's prefix in its environment, as Wine runs a program.
        launch.Program = "/bin/bash";
        launch.Arguments = {"-c",
                            "WINEPREFIX=\"$1\" exec -a 'C:\\Games\\Nebulark\\exe\\Nebulark.exe' "
                            "bash -c 'while [ ! -e \"$0\" ]; do sleep 0.05; done' \"$0\"",
                            PathText(stop), PathText(prefix)};
#endif
        return launch;
    }

    test::StoppableProgram m_running;
};

class RunningGameTest : public test::GameFixture
{
protected:
    RunningGameTest()
    {
        std::filesystem::copy_file(NB_CODEC_PATH, program / "nbcodec.exe");
        std::filesystem::create_directory(root / "Saves");
        WriteBytes(root / "plain.ini", "[Player]\nhead = ge_male1_head\nbody = br_tobias_body\n");
        ProgramLaunch encode;
        encode.Program = NB_CODEC_PATH;
        encode.Arguments = {"-e", PathText(root / "plain.ini"), PathText(save)};
        EXPECT_EQ(RunAndWait(encode, 10s, {}).ExitCode, 0);
        view.nextSaveGameFile = PathText(save);
        SetAppPath("C:\\Games\\Nebulark");
        editor.Start();
    }

    // Waits until the game's process shows, as the editor would look for it.
    bool Shows(const std::filesystem::path& inPrefix) const
    {
        for (int i = 0; i < 200; ++i) {
            if (IsProgramRunning(exe, inPrefix))
                return true;
            std::this_thread::sleep_for(25ms);
        }
        return false;
    }

    // Enters saved-game mode on the save and presses Save: it saves without a question.
    void ExpectSavedWithoutAQuestion()
    {
        SaveGameSession saveGame(editor);
        saveGame.EnterSaveGameMode();
        view.events.clear();

        SaveCurrentCostume(editor.State(), view, game, play, saveGame);
        EXPECT_FALSE(Asked());
        EXPECT_TRUE(view.events.back().starts_with(done)) << view.events.back();
    }

    bool Asked() const
    {
        return std::any_of(view.events.begin(), view.events.end(),
                           [](const std::string& e) { return e.starts_with("ask "); });
    }

    const std::filesystem::path save = root / "Saves" / "Quick save.nb";
    const std::filesystem::path exe = GameFolder() / "exe" / "Nebulark.exe";
    const std::string done =
        "message Done: Trent Saved successfully!\nWritten to " + PathText(save) + " (backup: ";
};

TEST_F(RunningGameTest, WithoutTheGameRunningSaveAsksNothing)
{
    ExpectSavedWithoutAQuestion();
}

// Cancel changes nothing; Continue saves.
TEST_F(RunningGameTest, WhileTheGameRunsSaveAsksFirst)
{
    const RunningGame running(exe, prefix, root / "stop");
    ASSERT_TRUE(Shows(prefix));
    SaveGameSession saveGame(editor);
    saveGame.EnterSaveGameMode();
    const std::string before = ReadBytes(save);
    view.events.clear();

    view.continueAnswer = false;
    SaveCurrentCostume(editor.State(), view, game, play, saveGame);
    ASSERT_FALSE(view.events.empty());
    EXPECT_EQ(view.events.back(),
              "ask Nebulark is running. It may write \"" + PathText(save) +
                  "\" again when it next saves, and that would undo this change. Save Trent into "
                  "it anyway?");
    EXPECT_EQ(ReadBytes(save), before);
    EXPECT_EQ(test::FolderListing(save.parent_path()), "Quick save.nb");

    view.continueAnswer = true;
    view.events.clear();
    SaveCurrentCostume(editor.State(), view, game, play, saveGame);
    EXPECT_TRUE(Asked());
    EXPECT_TRUE(view.events.back().starts_with(done)) << view.events.back();
    EXPECT_NE(ReadBytes(save), before);
}

#ifndef _WIN32
// The same game run from another Wine prefix cannot write this prefix's saves.
TEST_F(RunningGameTest, TheGameRunningInAnotherPrefixIsNotAskedAbout)
{
    const std::filesystem::path other = root / "other-prefix";
    std::filesystem::create_directories(other);
    const RunningGame running(exe, other, root / "stop");
    ASSERT_TRUE(Shows(other));
    EXPECT_FALSE(IsProgramRunning(exe, prefix));
    ExpectSavedWithoutAQuestion();
}

// The game's process with 1.2 MB of environment, its WINEPREFIX past the first megabyte.
TEST_F(RunningGameTest, TheGameWithALargeEnvironmentIsSeen)
{
    const std::filesystem::path shell = root / "run" / "Nebulark.exe";
    std::filesystem::create_directories(shell.parent_path());
    std::filesystem::copy_file("/bin/bash", shell);
    DetachedProgram running;
    {
        std::vector<std::unique_ptr<test::ScopedEnvironmentVariable>> environment;
        // One variable may hold at most 128 KiB.
        for (int i = 0; i < 10; ++i)
            environment.push_back(std::make_unique<test::ScopedEnvironmentVariable>(
                "NB_LARGE_" + std::to_string(i), std::string(120 * 1024, 'x')));
        // Unset first, so that it comes last.
        environment.push_back(
            std::make_unique<test::ScopedEnvironmentVariable>("WINEPREFIX", std::nullopt));
        environment.push_back(
            std::make_unique<test::ScopedEnvironmentVariable>("WINEPREFIX", PathText(prefix)));
        ProgramLaunch launch;
        launch.Program = shell;
        launch.Arguments = {"-c", "echo $$ > '" + PathText(root / "pid") + "'; while [ ! -e '" +
                                      PathText(root / "stop") + "' ]; do sleep 0.05; done"};
        running = StartDetached(launch);
    }
    std::string pid;
    for (int i = 0; i < 200 && !pid.ends_with('\n'); ++i) {
        std::this_thread::sleep_for(25ms);
        pid = std::filesystem::exists(root / "pid") ? ReadBytes(root / "pid") : "";
    }
    ASSERT_TRUE(pid.ends_with('\n'));
    pid.pop_back();
    const std::string environment = ReadBytes("/proc/" + pid + "/environ");
    ASSERT_GT(environment.find(std::string("\0WINEPREFIX=", 12)), std::size_t{1} << 20);

    EXPECT_TRUE(Shows(prefix));
    EXPECT_TRUE(play.RunsNow());
    WriteBytes(root / "stop", "");
    for (int i = 0; i < 200 && !running.HasEnded(); ++i)
        std::this_thread::sleep_for(25ms);
}
#endif

} // namespace
} // namespace nb
