#include "core/CostumeFile.h"
#include "platform/Process.h"
#include "support/StandInProgram.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QApplication>
#include <QMenu>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;
using nb::test::WriteBytes;

constexpr const char* NotFound = "ERROR: Nebulark Directory Not found! Changes not saved!";

TEST_F(WindowTest, SaveButtonAndLabelWithoutTheGameSaySoAndWriteNothing)
{
    Start();
    const std::string before = ReadBytes(program / "EditorCostumes.ini");
    Click(Find(windows->Mainform, "SaveLabel"));
    Click(Find(windows->Mainform, "Button4"));
    EXPECT_EQ(dialogs.messages, QStringList({NotFoundIn(NotFound), NotFoundIn(NotFound)}));
    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), before);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WindowTest, SaveForJuniAfterAHeadChoiceWritesTheGameFile)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    ChooseCharacter("Juni");
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->FHeadsForm(), "HeadImage3")); // br_karina_head_gen
    Click(Find(windows->Mainform, "SaveLabel"));

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(nb::test::WithoutTimes(dialogs.messages[0].toStdString()),
              "Done: Juni Saved successfully!\nWritten to " +
                  (game / "DATA" / "CHARACTERS" / "costumes.ini").string() +
                  " (backup: EditorCostumes.ini.<time>.bak)");
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, "br_karina_head_gen");
    const std::string gameFile = ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_NE(gameFile.find("[Costume]\r\nnickname = juni\r\nhead = br_karina_head_gen\r\n"),
              std::string::npos);
    EXPECT_EQ(gameFile.find("CostumeJuni"), std::string::npos);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A game updated past the editor's shipped copy, with a mod's section: Restore asks before it
// puts the older head back, Cancel changes nothing, and Continue keeps the mod's section.
TEST_F(WindowTest, RestoreOverAnUpdatedModdedGameAsksAndKeepsTheModsSection)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    const auto costumes = game / "DATA" / "CHARACTERS" / "costumes.ini";
    std::string updated = ReadBytes(program / "OriginalInis" / "Costumes.ini");
    const std::string junisHead = "nickname = juni\r\nhead = pl_female2_head\r\n";
    ASSERT_NE(updated.find(junisHead), std::string::npos);
    updated.replace(updated.find(junisHead), junisHead.size(),
                    "nickname = juni\r\nhead = juni_update_head\r\n");
    updated += "[Costume]\r\nnickname = starfall_pilot\r\nhead = starfall_pilot_head\r\n";
    WriteBytes(costumes, updated);
    Start();
    auto* restore = Find<QAction>(windows->Mainform, "RestoreOriginalcostumes");

    restore->trigger();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains("\nJuni: head juni_update_head\n"))
        << dialogs.questions[0].toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(ReadBytes(costumes), updated);

    dialogs.continueAnswer = true;
    restore->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(
        "\n\nKept 1 section the editor did not write: [Costume] nickname = starfall_pilot\n\n"
        "Parts the editor did not write were replaced; the backup keeps them:\n"
        "Juni: head juni_update_head"))
        << dialogs.messages[0].toStdString();
    const std::string restored = ReadBytes(costumes);
    EXPECT_NE(restored.find(junisHead), std::string::npos);
    EXPECT_NE(restored.find("nickname = starfall_pilot\r\nhead = starfall_pilot_head\r\n"),
              std::string::npos);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The pointer resting on the Save button shows which file a Save writes, and only reads: the
// game looked up for the tooltip is not taken as the editor's.
TEST_F(WindowTest, HoveringSaveNamesTheGamesCostumeFileAndChangesNothing)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    // The caption lies over the middle of the button plate: the pointer rests on it.
    QWidget* save = Find(windows->Mainform, "SaveLabel");
    // Qt shows tooltips in the active window alone.
    windows->Mainform.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    const QPoint centre = save->mapTo(&windows->Mainform, save->rect().center());
    // From elsewhere first: the pointer may rest there already after an earlier test.
    QTest::mouseMove(windows->Mainform.windowHandle(), QPoint(1, 1));
    QTest::mouseMove(windows->Mainform.windowHandle(), centre);
    ASSERT_TRUE(QTest::qWaitFor([save] { return !save->toolTip().isEmpty(); }, 5000));
    EXPECT_EQ(save->toolTip().toStdString(),
              "Save writes " + (game / "DATA" / "CHARACTERS" / "costumes.ini").string() +
                  ", the costume file of the Wine prefix " + winePrefix.string());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// In saved-game mode the About window names the save being edited; outside it, nothing.
TEST_F(WindowTest, AboutNamesTheSavedGameBeingEdited)
{
    Start();
    auto* workingOn = Find<ClickLabel>(windows->AboutForm(), "WorkingOnLabel");
    windows->Mainform.About1Click();
    EXPECT_FALSE(workingOn->isVisible());
    windows->AboutForm().OKLabelClick();

    const auto save = program / "Saves" / "Quick save.nb";
    std::filesystem::create_directories(save.parent_path());
    nb::test::WriteBytes(save, "not a save the codec reads");
    dialogs.nextFile = QString::fromStdString(save.string());
    Find<QAction>(windows->Mainform, "SaveToaSave")->trigger();
    windows->Mainform.About1Click();
    EXPECT_TRUE(workingOn->isVisible());
    EXPECT_EQ(workingOn->text().toStdString(), "Editing the saved game " + save.string());
    EXPECT_LE(workingOn->geometry().bottom(),
              Find(windows->AboutForm(), "OKLabel")->geometry().top());
}

// A stand-in game that notes each start and runs until the test lets it end.
TEST_F(WindowTest, StartNebularkIsGreyedWhileItsGameRunsWithABusyCursorAtFirst)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    const auto starts = program / "starts.txt";
    const auto stop = program / "stop";
    nb::test::WriteScript(game / "exe" / "Nebulark.exe",
                          "exec >/dev/null 2>&1 </dev/null\necho started >> '" + starts.string() +
                              "'\nwhile [ ! -e '" + stop.string() + "' ]; do sleep 0.02; done");
    Start();
    auto* start = Find<QAction>(windows->Mainform, "RunNebulark");
    ASSERT_TRUE(start->isEnabled());

    start->trigger();
    EXPECT_FALSE(start->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    windows->Mainform.RunNebularkClick(); // however it is reached, one game at a time
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(starts); }, 5000));

    WriteBytes(stop, "");
    EXPECT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ReadBytes(starts), "started\n");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A start that ends with an error at once is told in the error box while the window goes on,
// and Start Nebulark can be chosen again.
TEST_F(WindowTest, AStartThatEndsWithAnErrorAtOnceSaysSoWithItsLastLine)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    const auto exe = game / "exe" / "Nebulark.exe";
    nb::test::WriteScript(exe, "echo 'fixme:shell:stub' >&2\n"
                               "echo 'ShellExecuteEx failed: File not found.'\nexit 1");
    Start();
    auto* start = Find<QAction>(windows->Mainform, "RunNebulark");

    start->trigger();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000));
    EXPECT_EQ(dialogs.errors, QStringList({QString::fromStdString(
                                  "Cannot start the game \"" + exe.string() +
                                  "\". Nebulark.exe ended with exit code 1: ShellExecuteEx "
                                  "failed: File not found.")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
}

// The game the editor started may write the chosen save again: Save Trent asks first, and
// Cancel leaves the save as it was.
TEST_F(WindowTest, SaveTrentWhileTheGameRunsAsksFirst)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    const auto stop = program / "stop";
    nb::test::WriteScript(game / "exe" / "Nebulark.exe",
                          "exec >/dev/null 2>&1 </dev/null\nwhile [ ! -e '" + stop.string() +
                              "' ]; do sleep 0.02; done");
    const auto save = program / "Quick save.nb";
    WriteBytes(program / "plain.ini", "[Player]\nhead = ge_male1_head\n");
    ProgramLaunch encode;
    encode.Program = program / "nbcodec.exe";
    encode.Arguments = {"-e", (program / "plain.ini").string(), save.string()};
    ASSERT_EQ(RunAndWait(encode, std::chrono::seconds(10), {}).ExitCode, 0);
    const std::string before = ReadBytes(save);
    Start();
    auto* start = Find<QAction>(windows->Mainform, "RunNebulark");
    start->trigger();
    dialogs.nextFile = QString::fromStdString(save.string());
    Find<QAction>(windows->Mainform, "SaveToaSave")->trigger();
    dialogs.messages.clear();

    Click(Find(windows->Mainform, "SaveLabel"));
    EXPECT_EQ(dialogs.questions,
              QStringList({QString::fromStdString(
                  "Nebulark is running. It may write \"" + save.string() +
                  "\" again when it next saves, and that would undo this change. Save Trent into "
                  "it anyway?")}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(ReadBytes(save), before);

    WriteBytes(stop, "");
    EXPECT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, CancelledSaveGameChoiceReturnsToCostumesMode)
{
    Start();
    ChooseCharacter("Juni");
    Find<QAction>(windows->Mainform, "SaveToaSave")->trigger();
    EXPECT_EQ(dialogs.asked, QStringList({"Nebulark Saved Game (*.nb) nb"}));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.back(), "Error opening choosen file Or aborted by user.");
    EXPECT_TRUE(Find<QAction>(windows->Mainform, "SaveToCostumes")->isChecked());
    EXPECT_FALSE(Find<QAction>(windows->Mainform, "SaveToaSave")->isChecked());
    EXPECT_TRUE(Find<QMenu>(windows->Mainform, "CharacterMenu")->isEnabled());
    EXPECT_EQ(Find<ClickLabel>(windows->Mainform, "SaveLabel")->text(), "Save Trent");
    EXPECT_EQ(windows->Mainform.GetEditor().State().SaveMode, "Costumes");
}

TEST_F(WindowTest, SaveGameDialogStartsInTheGameSavesThenWhereTheLastSaveWas)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    std::filesystem::create_directory(game / "Saves");
    const auto elsewhere = program / "My saves";
    std::filesystem::create_directory(elsewhere);
    Start();
    auto* saveToaSave = Find<QAction>(windows->Mainform, "SaveToaSave");

    dialogs.nextFile = QString::fromStdString((elsewhere / "not a save.nb").string());
    saveToaSave->trigger(); // chosen, though it cannot be read
    dialogs.nextFile.reset();
    saveToaSave->trigger(); // cancelled
    saveToaSave->trigger();
    EXPECT_EQ(dialogs.startFolders, QStringList({QString::fromStdString((game / "Saves").string()),
                                                 QString::fromStdString(elsewhere.string()),
                                                 QString::fromStdString(elsewhere.string())}));
    EXPECT_EQ(dialogs.asked.front(), "Nebulark Saved Game (*.nb) nb");
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(WindowTest, RestoreTemplateAndStartWithoutTheGameSaySo)
{
    Start();
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    Find<QAction>(windows->Mainform, "InstallforMultiplayer")->trigger();
    auto* start = Find<QAction>(windows->Mainform, "RunNebulark");
    start->trigger();
    EXPECT_EQ(
        dialogs.messages,
        QStringList({NotFoundIn(NotFound), NotFoundIn("Nebulark DIR not. Nebulark not installed?"),
                     NotFoundIn("ERROR: Nebulark Directory Not found! Nebulark not started!")}));
    EXPECT_TRUE(start->isEnabled()); // nothing started: the next click looks again
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
