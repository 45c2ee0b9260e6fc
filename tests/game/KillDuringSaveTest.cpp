// Crash consistency: a child process saves in a loop and is killed at a random moment, again
// and again. After every kill the editor's costume file and the game's are each one whole
// state that a save could have written, and the next save leaves no temporary file behind.
#include "GameFixture.h"
#include "SaverCostumes.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "support/TestFiles.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;
using test::FolderListing;
using test::ReadBytes;
using test::SaverCostumes;

// A process start under Wine takes a good part of a second.
#ifdef _WIN32
constexpr int LeastRounds = 10;
#else
constexpr int LeastRounds = 100;
#endif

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

class KillDuringSave : public test::GameFixture
{
protected:
    // As the stand-in editor saves Trent in the given round.
    void Save(std::size_t round)
    {
        editor.SetHead(SaverCostumes[round % SaverCostumes.size()].first);
        editor.SetBody(SaverCostumes[round % SaverCostumes.size()].second);
        game.SaveToGameCostumes();
    }

    // Dated backups are left out: each save keeps the editor's file as it was, and a kill
    // between the two writes leaves a game file that is not the rendering of the editor's file,
    // which the next save keeps on purpose.
    std::string Listings() const
    {
        return std::regex_replace(
            FolderListing(program) + " | " + FolderListing(GameCostumes().parent_path()),
            std::regex(R"( (costumes|EditorCostumes)\.ini\.[0-9]{8}-[0-9]{6}(-[0-9]+)?\.bak)"), "");
    }
};

// The stand-in editor (costume_saver) saves Trent in a loop until RunAndWait's bound, drawn at
// random, ends it the hard way: SIGKILL, or TerminateProcess as Task Manager ends a program.
TEST_F(KillDuringSave, LeavesWholeFilesAndTheNextSaveLeavesNoTemporary)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();

    // Every state a save can leave; the first costume is Trent's as the files start.
    std::set<std::string> editorStates = {ReadBytes(EditorCostumes())};
    std::set<std::string> gameStates = {ReadBytes(GameCostumes())};
    for (std::size_t i = 0; i < SaverCostumes.size(); ++i) {
        Save(i);
        editorStates.insert(ReadBytes(EditorCostumes()));
        gameStates.insert(ReadBytes(GameCostumes()));
    }
    ASSERT_EQ(editorStates.size(), SaverCostumes.size());
    ASSERT_EQ(gameStates.size(), SaverCostumes.size());
    const std::string listings = Listings();

    ProgramLaunch launch;
    launch.Program = NB_COSTUME_SAVER_PATH;
    launch.Arguments = {PathText(program) + "/",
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
    // From the child's start to three saves into its loop, so kills land in every step.
    std::uniform_int_distribution<long long> bound(0, threeSaves.count());
    int rounds = 0;
    int killsLeavingTemporaries = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(45);
    while (rounds < 300 && Clock::now() < deadline) {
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
    RecordProperty("rounds", rounds);
    RecordProperty("killsLeavingTemporaries", killsLeavingTemporaries);
    EXPECT_GE(rounds, LeastRounds) << replay;
}

} // namespace
} // namespace nb
