#include "GameFixture.h"
#include "core/CostumeFile.h"
#include "platform/FileLock.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "support/TestFiles.h"

#include <future>
#include <iostream>

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;

constexpr int Rounds = 300;

// Runs the stand-in editor that saves one character Rounds times; bounded in time.
ProgramOutcome RunSaver(const std::filesystem::path& program, const std::filesystem::path& prefix,
                        const std::filesystem::path& gameCostumes, std::string_view character,
                        int gameSection)
{
    ProgramLaunch launch;
    launch.Program = NB_COSTUME_SAVER_PATH;
    launch.Arguments = {PathText(program) + "/",     PathText(prefix),
                        PathText(gameCostumes),      std::string(character),
                        std::to_string(gameSection), std::to_string(Rounds)};
    return RunAndWait(launch, 240s, {});
}

using TwoEditors = test::GameFixture;

// Two editors save different characters at the same moment, round after round; each checks
// before every save that its previous change is still in both files.
TEST_F(TwoEditors, SavingDifferentCharactersAtOnceLosesNoChange)
{
    SetAppPath("C:\\Games\\Nebulark");
    auto trent = std::async(std::launch::async, [&] {
        return RunSaver(program, RegistryPlace(), GameCostumes(), "Trent", 1);
    });
    auto juni = std::async(std::launch::async, [&] {
        return RunSaver(program, RegistryPlace(), GameCostumes(), "Juni", 2);
    });
    for (ProgramOutcome outcome : {trent.get(), juni.get()}) {
        EXPECT_FALSE(outcome.TimedOut);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Reason;
        std::cout << outcome.Reason << "\n";
    }

    // The last change of each is in the editor's file, and the game's file is its rendering.
    const std::string last = (Rounds - 1) % 3 == 0   ? "br_captain_head"
                             : (Rounds - 1) % 3 == 1 ? "ge_male1_head"
                                                     : "pl_female1_head";
    EXPECT_EQ(ReadCostume(EditorCostumes(), "Trent").Head, last);
    EXPECT_EQ(ReadCostume(EditorCostumes(), "Juni").Head, last);
    TextBuffer buffer;
    EXPECT_EQ(ReadBytes(GameCostumes()), RenderGameCostumes(buffer, EditorCostumes()));
}

struct LockedCommand
{
    const char* name;
    std::function<void(GameInstallation&)> run;
};

class WhileAnotherEditorIsBusy : public test::GameFixture,
                                 public testing::WithParamInterface<LockedCommand>
{
};

// Another editor holds the lock all the time: the command waits a little, showing that it is
// busy, then says so and changes nothing.
TEST_P(WhileAnotherEditorIsBusy, TheCommandSaysSoAndChangesNothing)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    editor.SetLockPatience(200ms);
    std::optional<FileLock> other =
        FileLock::TryAcquire(program / "NebularkCharacterEditor.lock", 0ms, {});
    ASSERT_TRUE(other);
    view.events.clear();

    const auto started = std::chrono::steady_clock::now();
    const std::string error = test::ErrorOf([&] { GetParam().run(game); });

    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
    EXPECT_EQ(error, "Another Nebulark Character Editor is busy with the costume files or a "
                     "saved game. Nothing was changed; try again when it has finished.");
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy 1", "busy 0"}));
    EXPECT_GT(view.whileBusyCalls, 0);
    EXPECT_EQ(ReadBytes(EditorCostumes()), test::EditorCostumesText);
    EXPECT_EQ(test::FolderListing(GameCostumes().parent_path()), "costumes.ini");
    EXPECT_EQ(test::FolderListing(GameFolder() / "exe"), "");

    // Once the other editor is done, the command goes through.
    other.reset();
    EXPECT_EQ(test::ErrorOf([&] { GetParam().run(game); }), "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WhileAnotherEditorIsBusy,
    testing::Values(
        LockedCommand{"Save", [](GameInstallation& game) { game.SaveToGameCostumes(); }},
        LockedCommand{"Restore", [](GameInstallation& game) { game.RestoreOriginalCostumes(); }},
        LockedCommand{"Install",
                      [](GameInstallation& game) { game.InstallMultiplayerTemplate(); }}),
    [](const testing::TestParamInfo<LockedCommand>& param) { return param.param.name; });

} // namespace
} // namespace nb
