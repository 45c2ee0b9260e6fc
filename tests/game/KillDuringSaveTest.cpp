// Crash consistency: a child process saves in a loop and is killed at a random moment, again
// and again. After every kill the editor's costume file and the game's are each one whole
// state that a save could have written, and the next save leaves no temporary file behind.
#include "GameFixture.h"
#include "support/TestFiles.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;
using test::FolderListing;
using test::ReadBytes;

// The seed of the kill times: NB_KILL_TEST_SEED when it is set, so that a failure can be
// replayed with the kills drawn as they were (the saves' own timing still varies), else a new
// one. Throws std::invalid_argument when the variable holds no number.
unsigned KillTestSeed()
{
    const char* given = std::getenv("NB_KILL_TEST_SEED");
    if (given == nullptr)
        return std::random_device{}();
    const std::string_view text(given);
    unsigned seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("NB_KILL_TEST_SEED is no number: " + std::string(text));
    return seed;
}

// Said in every failure of a kill round.
std::string HowToReplay(unsigned seed)
{
    return "seed " + std::to_string(seed) +
           "; replay with NB_KILL_TEST_SEED=" + std::to_string(seed);
}

class KillDuringSaveFixture : public test::GameFixture
{
protected:
    // Dated backups are left out: a kill between the two writes leaves a game file that is not
    // the rendering of the editor's file, and the next save keeps it on purpose.
    std::string Listings() const
    {
        return std::regex_replace(
            FolderListing(program) + " | " + FolderListing(GameCostumes().parent_path()),
            std::regex(R"( costumes\.ini\.[0-9]{8}-[0-9]{6}(-[0-9]+)?\.bak)"), "");
    }
};

} // namespace
} // namespace nb

// Off Windows a forked child is killed; on Windows a stand-in editor in a child process is.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nb {
namespace {

// Head and body go together, so a file holding the head of one save and the body of another
// is no legal state.
const std::pair<const char*, const char*> Costumes[] = {
    {"br_captain_head", "pl_trent_body"},
    {"ge_male1_head", "ku_kym_body"},
    {"pl_female1_head", "br_tobias_body"},
};

class KillDuringSave : public KillDuringSaveFixture
{
protected:
    void Save(std::size_t costume)
    {
        editor.SetHead(Costumes[costume % std::size(Costumes)].first);
        editor.SetBody(Costumes[costume % std::size(Costumes)].second);
        game.SaveToGameCostumes();
    }
};

TEST_F(KillDuringSave, LeavesWholeFilesAndTheNextSaveLeavesNoTemporary)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();

    // Every state a save can leave, and how long one save takes here.
    std::set<std::string> editorStates = {ReadBytes(EditorCostumes())};
    std::set<std::string> gameStates = {ReadBytes(GameCostumes())};
    const auto warmUpStart = Clock::now();
    for (std::size_t i = 0; i < std::size(Costumes); ++i) {
        Save(i);
        editorStates.insert(ReadBytes(EditorCostumes()));
        gameStates.insert(ReadBytes(GameCostumes()));
    }
    const auto saveTime = (Clock::now() - warmUpStart) / std::size(Costumes);
    // The first costume is Trent's as the files start.
    ASSERT_EQ(editorStates.size(), std::size(Costumes));
    ASSERT_EQ(gameStates.size(), std::size(Costumes));
    const std::string listings = Listings();

    const unsigned seed = KillTestSeed();
    const std::string replay = HowToReplay(seed);
    std::mt19937 random(seed);
    // From the child's start to two saves into its loop, so kills land in every step.
    std::uniform_int_distribution<long long> delayMicroseconds(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 1000);
    int rounds = 0;
    int killsLeavingTemporaries = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(45);
    while (rounds < 300 && Clock::now() < deadline) {
        ++rounds;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << replay;
        if (child == 0) {
            try {
                for (std::size_t i = static_cast<std::size_t>(rounds);; ++i)
                    Save(i);
            } catch (...) {
            }
            std::_Exit(3); // never back into the test runner
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving child ended by itself, round " << rounds << " (" << replay << ")";

        ASSERT_TRUE(editorStates.contains(ReadBytes(EditorCostumes())))
            << "round " << rounds << " (" << replay << "): EditorCostumes.ini is\n"
            << ReadBytes(EditorCostumes());
        ASSERT_TRUE(gameStates.contains(ReadBytes(GameCostumes())))
            << "round " << rounds << " (" << replay << "): costumes.ini is\n"
            << ReadBytes(GameCostumes());
        if (Listings() != listings)
            ++killsLeavingTemporaries;

        Save(static_cast<std::size_t>(rounds));
        ASSERT_EQ(Listings(), listings) << "round " << rounds << " (" << replay << ")";
    }
    std::cout << rounds << " rounds, " << killsLeavingTemporaries
              << " kills left a temporary file that the next save removed (seed " << seed << ")\n";
    RecordProperty("rounds", rounds);
    RecordProperty("killsLeavingTemporaries", killsLeavingTemporaries);
    EXPECT_GE(rounds, 100) << replay;
}

} // namespace
} // namespace nb
#else
#include "platform/HostPath.h"
#include "platform/Process.h"

namespace nb {
namespace {

// The heads the stand-in editor (costume_saver) gives Trent, round after round.
constexpr const char* Heads[] = {"br_captain_head", "ge_male1_head", "pl_female1_head"};

class KillDuringSave : public KillDuringSaveFixture
{
protected:
    void Save(std::size_t head)
    {
        editor.SetHead(Heads[head % std::size(Heads)]);
        game.SaveToGameCostumes();
    }
};

// The stand-in editor saves Trent in a loop until RunAndWait's bound, drawn at random, ends
// it the hard way (TerminateProcess, as Task Manager ends a program).
TEST_F(KillDuringSave, LeavesWholeFilesAndTheNextSaveLeavesNoTemporary)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();

    // Every state a save can leave; the first head is Trent's as the files start.
    std::set<std::string> editorStates = {ReadBytes(EditorCostumes())};
    std::set<std::string> gameStates = {ReadBytes(GameCostumes())};
    for (std::size_t i = 0; i < std::size(Heads); ++i) {
        Save(i);
        editorStates.insert(ReadBytes(EditorCostumes()));
        gameStates.insert(ReadBytes(GameCostumes()));
    }
    ASSERT_EQ(editorStates.size(), std::size(Heads));
    ASSERT_EQ(gameStates.size(), std::size(Heads));
    const std::string listings = Listings();

    ProgramLaunch launch;
    launch.Program = NB_COSTUME_SAVER_PATH;
    launch.Arguments = {PathText(program) + "\\",
                        PathText(RegistryPlace()),
                        PathText(GameCostumes()),
                        "Trent",
                        "1",
                        "3"};
    // How long the stand-in takes to start and save three times here.
    const auto timingStart = Clock::now();
    const ProgramOutcome timing = RunAndWait(launch, std::chrono::seconds(60), {});
    ASSERT_EQ(timing.ExitCode, 0) << timing.Reason;
    const auto threeSaves =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - timingStart);
    launch.Arguments.back() = "1000000";

    const unsigned seed = KillTestSeed();
    const std::string replay = HowToReplay(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> bound(0, threeSaves.count());
    int rounds = 0;
    int killsLeavingTemporaries = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (rounds < 100 && Clock::now() < deadline) {
        ++rounds;
        const ProgramOutcome outcome =
            RunAndWait(launch, std::chrono::milliseconds(bound(random)), {});
        ASSERT_TRUE(outcome.TimedOut) << "the saving child ended by itself, round " << rounds
                                      << " (" << replay << "): " << outcome.Reason;

        ASSERT_TRUE(editorStates.contains(ReadBytes(EditorCostumes())))
            << "round " << rounds << " (" << replay << "): EditorCostumes.ini is\n"
            << ReadBytes(EditorCostumes());
        ASSERT_TRUE(gameStates.contains(ReadBytes(GameCostumes())))
            << "round " << rounds << " (" << replay << "): costumes.ini is\n"
            << ReadBytes(GameCostumes());
        if (Listings() != listings)
            ++killsLeavingTemporaries;

        Save(static_cast<std::size_t>(rounds));
        ASSERT_EQ(Listings(), listings) << "round " << rounds << " (" << replay << ")";
    }
    std::cout << rounds << " rounds, " << killsLeavingTemporaries
              << " kills left a temporary file that the next save removed (seed " << seed
              << "; three saves took " << threeSaves.count() << " ms)\n";
    EXPECT_GE(rounds, 10) << replay;
}

} // namespace
} // namespace nb
#endif
