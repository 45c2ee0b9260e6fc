// The editor driven by a game controller alone: SDL's own virtual pad, pressed as a player
// presses one, read by the editor as it reads any pad.
#include "core/CostumeFile.h"
#include "core/LookText.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"
#include "support/VirtualController.h"
#include "windows/WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <SDL.h>
#include <functional>
#include <optional>

namespace nb::ui::test {
namespace {

using nb::test::VirtualController;
using B = ControllerButton;

class ControllerTest : public WindowTest
{
protected:
    void StartWithPad()
    {
        Start();
        windows->Mainform.activateWindow();
        ASSERT_TRUE(HasKeyboard(windows->Mainform));
        ASSERT_TRUE(Plugged());
    }

    // Whether the editor opened the pads plugged in, soon.
    bool Plugged(int count = 1)
    {
        return QTest::qWaitFor(
            [this, count] { return windows->Controller.ControllerCount() == count; }, 5000);
    }

    // A press, then the editor's look at the pads and the press handled.
    void Press(B button)
    {
        pad->Press(button);
        Settle();
    }
    void Press(std::initializer_list<B> buttons)
    {
        for (const B button : buttons)
            Press(button);
    }

    // Until the editor read every event of the pads and handled what they asked for.
    static void Settle()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERAXISMOTION,
                                      SDL_CONTROLLERDEVICEREMAPPED) == 0;
            },
            5000));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The box that asks: a modal window, or in Game Mode a box's panel in the main window.
    QWidget* Asking()
    {
        if (QWidget* box = QApplication::activeModalWidget())
            return box;
        for (auto* box : windows->Mainform.findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    static QString FocusedName()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString() : focused->objectName();
    }

    // Only the tests' own pads count: SDL hides every other from them, never one it made.
    nb::test::ScopedEnvironmentVariable onlyVirtualPads{"SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT",
                                                        "0x0000/0x0000"};
    std::optional<VirtualController> pad{std::in_place};
};

TEST_F(ControllerTest, AWholeEditOfJuniByControllerAloneBackupPutBackAndExit)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    StartWithPad();

    // View opens the menu bar; right twice is the Character menu, on Trent; one down is Juni.
    Press(B::Back);
    auto* fileMenu = Find<QMenu>(windows->Mainform, "FileMenu");
    ASSERT_TRUE(fileMenu->isVisible());
    Press({B::Right, B::Right});
    auto* characterMenu = Find<QMenu>(windows->Mainform, "CharacterMenu");
    ASSERT_TRUE(characterMenu->isVisible());
    Press({B::Down, B::A});
    EXPECT_FALSE(characterMenu->isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().CharacterName, "Juni");
    ASSERT_TRUE(HasKeyboard(windows->Mainform));

    // Down to Head, A opens the picker, two parts right, A takes it.
    Press(B::Down);
    EXPECT_EQ(FocusedName(), "Button1");
    Press(B::A);
    ASSERT_TRUE(HasKeyboard(windows->FHeadsForm()));
    EXPECT_EQ(RingedSlots(windows->FHeadsForm()), "1");
    Press({B::Right, B::Right});
    EXPECT_EQ(RingedSlots(windows->FHeadsForm()), "3");
    Press(B::A);
    EXPECT_FALSE(windows->FHeadsForm().isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " br_karina_head_gen");

    // Down to Body, RB turns to the second page, one part right, A takes it.
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(windows->FBodyForm()));
    const QString firstPage = PageLabel(windows->FBodyForm());
    Press(B::RightShoulder);
    EXPECT_NE(PageLabel(windows->FBodyForm()), firstPage);
    Press({B::Right, B::A});
    EXPECT_FALSE(windows->FBodyForm().isVisible());
    const std::string body = windows->Mainform.GetEditor().State().BodyValue;
    EXPECT_FALSE(body.empty());

    // Start saves.
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(B::Start);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].startsWith("Done: Juni Saved successfully!"))
        << dialogs.messages[0].toStdString();
    const Costume saved = ReadCostume(program / "EditorCostumes.ini", "Juni");
    EXPECT_EQ(saved.Head, "br_karina_head_gen");
    EXPECT_EQ(" " + saved.Body, body);
    const std::string gameFile = nb::test::ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_NE(gameFile.find("nickname = juni\r\nhead = br_karina_head_gen\r\n"), std::string::npos);

    // Y opens Backups on the newest, Save's; right to Put back, A puts Juni's old look back, B
    // closes and the keyboard is the main window's again.
    const std::string before = ReadCostume(program / "EditorCostumes.ini", "Juni").Head;
    Press(B::Y);
    auto& backups = windows->BackupsForm();
    ASSERT_TRUE(HasKeyboard(backups));
    for (int i = 0; i < 4 && FocusedName() != "PutBackButton"; ++i)
        Press(B::Right);
    ASSERT_EQ(FocusedName(), "PutBackButton");
    Press(B::A);
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.errors.join("\n").toStdString();
    EXPECT_NE(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, before);
    Press(B::B);
    EXPECT_FALSE(backups.isVisible());
    ASSERT_TRUE(HasKeyboard(windows->Mainform));

    // Up round the buttons to Exit, and A ends the editor.
    for (int i = 0; i < 4 && FocusedName() != "Image1"; ++i)
        Press(B::Up);
    ASSERT_EQ(FocusedName(), "Image1");
    Press(B::A);
    EXPECT_FALSE(windows->Mainform.isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The main window: the D-pad goes round its buttons as Tab and Shift+Tab do, the stick too; A
// presses the ringed button, Start saves, Y opens Backups, View the menu bar; B and the
// shoulders have nothing to do there.
TEST_F(ControllerTest, EachButtonInTheMainWindow)
{
    InstallGame(winePrefix, program / "game");
    StartWithPad();
    const struct
    {
        B button;
        const char* focused;
    } moves[] = {{B::Up, "Image1"},           {B::Down, "Button1"},         {B::Right, "Button2"},
                 {B::Left, "Button1"},        {B::Left, "Image1"},          {B::B, "Image1"},
                 {B::LeftShoulder, "Image1"}, {B::RightShoulder, "Image1"}, {B::X, "Image1"}};
    for (const auto& move : moves) {
        Press(move.button);
        EXPECT_EQ(FocusedName(), move.focused) << static_cast<int>(move.button);
        EXPECT_TRUE(Find<PictureBox>(windows->Mainform, move.focused)->IsRingShown());
    }
    EXPECT_TRUE(HasKeyboard(windows->Mainform));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The stick, held past its dead zone and let go, is one step.
    pad->Tilt(0, 30000);
    Settle();
    pad->Tilt(0, 0);
    Settle();
    EXPECT_EQ(FocusedName(), "Button1");

    // Start saves wherever the focus is; A on Save saves too.
    Press(B::Start);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].startsWith("Done: Trent Saved successfully!"));
    Press({B::Down, B::Down, B::A});
    EXPECT_EQ(FocusedName(), "Button4");
    EXPECT_EQ(dialogs.messages.size(), 2);

    // View opens the menu bar and closes it again; B closes it too.
    auto* fileMenu = Find<QMenu>(windows->Mainform, "FileMenu");
    Press(B::Back);
    EXPECT_TRUE(fileMenu->isVisible());
    Press(B::Back);
    EXPECT_FALSE(fileMenu->isVisible());
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(B::Back);
    EXPECT_TRUE(fileMenu->isVisible());
    Press(B::B);
    EXPECT_FALSE(fileMenu->isVisible());
    ASSERT_TRUE(HasKeyboard(windows->Mainform));

    Press(B::Y);
    EXPECT_TRUE(windows->BackupsForm().isVisible());
    EXPECT_TRUE(HasKeyboard(windows->BackupsForm()));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A picker: the D-pad moves the highlight, LB and RB turn the page, A takes the highlighted
// part, B closes; Start and Y act from there as from the main window.
TEST_F(ControllerTest, EachButtonInAPicker)
{
    InstallGame(winePrefix, program / "game");
    StartWithPad();
    auto& picker = windows->HeadForm();
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(picker));
    const QString firstPage = PageLabel(picker);
    const QString start = RingedSlots(picker);
    Press(B::Right);
    EXPECT_EQ(RingedSlots(picker), QString::number(start.toInt() + 1));
    Press(B::Left);
    EXPECT_EQ(RingedSlots(picker), start);
    Press(B::Down);
    const QString below = RingedSlots(picker);
    EXPECT_GT(below.toInt(), start.toInt() + 1);
    Press(B::Up);
    EXPECT_EQ(RingedSlots(picker), start);
    Press(B::RightShoulder);
    EXPECT_NE(PageLabel(picker), firstPage);
    Press(B::LeftShoulder);
    EXPECT_EQ(PageLabel(picker), firstPage);
    Press(B::X);
    EXPECT_TRUE(picker.isVisible());

    Press(B::Start);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(picker.isVisible());

    Press(B::B);
    EXPECT_FALSE(picker.isVisible());
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(B::A);
    ASSERT_TRUE(HasKeyboard(picker));
    Press({B::Right, B::A});
    EXPECT_FALSE(picker.isVisible());
    const std::string taken = windows->Mainform.GetEditor().State().HeadValue;
    EXPECT_EQ(taken, " " + windows->HeadForm().PickerLogic().State().SlotNames.at(
                               static_cast<std::size_t>(start.toInt())));

    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(B::A);
    ASSERT_TRUE(HasKeyboard(picker));
    Press(B::Y);
    EXPECT_TRUE(HasKeyboard(windows->BackupsForm()));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Backups: the D-pad moves through the list, then past it to the buttons as Tab does; A
// presses Put back, B closes.
TEST_F(ControllerTest, EachButtonInTheBackupsWindow)
{
    InstallGame(winePrefix, program / "game");
    StartWithPad();
    // A Restore's backups (a command's two rows), then a Save's of a head taken.
    auto* restore = Find<QAction>(windows->Mainform, "RestoreOriginalcostumes");
    restore->trigger();
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(windows->HeadForm()));
    Press({B::Right, B::A, B::Start});
    restore->trigger();
    auto& backups = windows->BackupsForm();
    Press(B::Y);
    ASSERT_TRUE(HasKeyboard(backups));
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_EQ(FocusedName(), "BackupList");
    QTreeWidgetItem* first = list->currentItem();
    Press(B::Down);
    EXPECT_NE(list->currentItem(), first);
    Press(B::Up);
    EXPECT_EQ(list->currentItem(), first);
    // Right goes into a command's rows, then on past the list.
    QStringList focused;
    for (int i = 0; i < 4 && FocusedName() != "PutBackButton"; ++i) {
        Press(B::Right);
        focused << FocusedName();
    }
    focused.removeDuplicates();
    EXPECT_EQ(focused, QStringList({"BackupList", "PartsList", "PutBackButton"}));
    const QString chosen = list->currentItem()->toolTip(3);
    dialogs.messages.clear();
    Press(B::A);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(chosen)) << dialogs.messages[0].toStdString();
    Press(B::B);
    EXPECT_FALSE(backups.isVisible());
}

// The look preview asks before it changes anything: Start, Y and View wait, the D-pad moves
// between its boxes and buttons, A ticks a box or presses the button, B cancels.
TEST_F(ControllerTest, EachButtonInTheLookPreview)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    StartWithPad();
    const auto lookFile = program / "one.nblook";
    nb::test::WriteBytes(lookFile, LookFileText({{"Trent", "ge_male2_head", "pl_trent_body"},
                                                 {"Juni", "br_karina_head_gen", "pl_juni_body"}}));
    auto& preview = windows->LookPreviewForm();
    const std::string before = nb::test::ReadBytes(program / "EditorCostumes.ini");
    windows->Mainform.OpenLookFile(lookFile);
    ASSERT_TRUE(HasKeyboard(preview));
    EXPECT_EQ(FocusedName(), "ApplyButton");
    Press({B::Start, B::Y, B::Back});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(windows->BackupsForm().isVisible());
    EXPECT_FALSE(Find<QMenu>(windows->Mainform, "FileMenu")->isVisible());
    EXPECT_TRUE(HasKeyboard(preview));
    Press(B::B);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(nb::test::ReadBytes(program / "EditorCostumes.ini"), before);

    // Juni's box cleared by the D-pad and A: only Trent's look is applied.
    windows->Mainform.OpenLookFile(lookFile);
    ASSERT_TRUE(HasKeyboard(preview));
    QStringList focused;
    for (int i = 0; i < 3 && FocusedName() != "BoxJuni"; ++i) {
        Press(B::Up);
        focused << FocusedName();
    }
    ASSERT_EQ(FocusedName(), "BoxJuni") << focused.join(",").toStdString();
    Press(B::A);
    for (int i = 0; i < 3 && FocusedName() != "ApplyButton"; ++i)
        Press(B::Down);
    ASSERT_EQ(FocusedName(), "ApplyButton");
    Press(B::A);
    EXPECT_FALSE(preview.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Trent").Head, "ge_male2_head");
    EXPECT_NE(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, "br_karina_head_gen");
}

// About: A presses OK (ringed), B closes; both give the keyboard back to the main window.
TEST_F(ControllerTest, EachButtonInAbout)
{
    StartWithPad();
    for (const B button : {B::A, B::B}) {
        windows->Mainform.About1Click();
        ASSERT_TRUE(HasKeyboard(windows->AboutForm()));
        EXPECT_TRUE(Find(windows->AboutForm(), "OKLabelRing")->isVisible());
        Press({B::Up, B::Left, B::RightShoulder});
        EXPECT_TRUE(windows->AboutForm().isVisible());
        Press(button);
        EXPECT_FALSE(windows->AboutForm().isVisible()) << static_cast<int>(button);
    }
}

// While a command runs (the busy cursor), its own event loop paints but takes no press: the
// pad's presses wait, then are handled in their order.
TEST_F(ControllerTest, PressesWaitWhileACommandRuns)
{
    StartWithPad();
    windows->Mainform.SetBusy(true);
    pad->Press(B::Down);
    pad->Press(B::Down);
    pad->Press(B::A);
    QTest::qWait(10 * 16);
    EXPECT_EQ(FocusedName(), "Client");
    EXPECT_FALSE(windows->BodyForm().isVisible());
    windows->Mainform.SetBusy(false);
    Settle();
    // Down to Head, down to Body, A on Body.
    EXPECT_TRUE(HasKeyboard(windows->BodyForm()));
    EXPECT_FALSE(windows->HeadForm().isVisible());
}

// A held direction or shoulder repeats as a held key does, and stops when it is let go or its
// pad is pulled out.
TEST_F(ControllerTest, AHeldDirectionRepeatsUntilLetGo)
{
    StartWithPad();
    auto& picker = windows->HeadForm();
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(picker));
    ASSERT_EQ(RingedSlots(picker), "1");
    const auto stays = [&](const QString& what, const std::function<QString()>& now) {
        Settle();
        const QString stopped = now();
        QTest::qWait(3 * static_cast<int>(GameControllers::RepeatDelay.count()));
        EXPECT_EQ(now(), stopped) << what.toStdString();
    };
    const auto slot = [&] { return RingedSlots(picker); };

    pad->Hold(B::Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot().toInt() >= 4; }, 10000))
        << slot().toStdString();
    pad->Release(B::Right);
    stays("D-pad", slot);

    // The stick held left, the same.
    const int before = slot().toInt();
    pad->Tilt(-32768, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot().toInt() <= before - 2; }, 10000))
        << slot().toStdString();
    pad->Tilt(0, 0);
    stays("stick", slot);

    // RB held turns page after page; pulled out, it stops.
    const auto page = [&] { return PageLabel(picker); };
    const QString firstPage = page();
    pad->Hold(B::RightShoulder);
    QStringList pages{firstPage};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (pages.back() != page())
                pages << page();
            return pages.size() >= 3;
        },
        10000));
    pad.reset();
    ASSERT_TRUE(Plugged(0));
    stays("pulled out", page);
}

// Pads come and go while a picker is open; each one plugged in drives it at once.
TEST_F(ControllerTest, PadsPluggedInAndOutWhileAPickerIsOpen)
{
    StartWithPad();
    auto& picker = windows->HeadForm();
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(picker));
    ASSERT_EQ(RingedSlots(picker), "1");

    pad.reset();
    ASSERT_TRUE(Plugged(0));
    pad.emplace();
    ASSERT_TRUE(Plugged(1));
    Press(B::Right);
    EXPECT_EQ(RingedSlots(picker), "2");

    // A second pad beside it drives the same picker.
    VirtualController second;
    ASSERT_TRUE(Plugged(2));
    second.Press(B::Right);
    Settle();
    EXPECT_EQ(RingedSlots(picker), "3");

    pad.reset();
    ASSERT_TRUE(Plugged(1));
    pad.emplace();
    ASSERT_TRUE(Plugged(2));
    Press(B::B);
    EXPECT_FALSE(picker.isVisible());
}

// The boxes the program shows (not the tests' silent ones), answered while they wait: A presses
// the button with the focus (the default one as the box opens), the D-pad moves to another, B
// answers as Esc does.
TEST_F(ControllerTest, MessageBoxesAndQuestionsAreAnswered)
{
    StartWithPad();
    MessageBoxDialogs boxes;
    auto* parent = &windows->Mainform;
    // Runs `answer` once the box that `ask` opens has the keyboard; a box still open after 20
    // seconds is closed, and the test fails.
    const auto whileAsking = [this](const std::function<void()>& answer,
                                    const std::function<void()>& ask) {
        QTimer watch;
        bool answered = false;
        int waited = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* box = Asking();
            if (box != nullptr && !answered && QGuiApplication::focusWindow() == WindowOf(*box) &&
                (box->isWindow() || box->isAncestorOf(QApplication::focusWidget()))) {
                answered = true;
                answer();
            } else if (box != nullptr && ++waited > 1000) {
                ADD_FAILURE() << "the box was not answered";
                box->close();
            }
        });
        watch.start(20);
        ask();
        EXPECT_TRUE(answered);
    };
    const auto focusOn = [this](const QString& caption) {
        for (int i = 0; i < 4; ++i) {
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (button != nullptr && button->text().remove('&') == caption)
                return;
            Press(B::Right);
        }
        ADD_FAILURE() << "no focus on " << caption.toStdString();
    };

    whileAsking([this] { Press(B::A); }, [&] { boxes.ShowMessage(parent, "Done."); });
    whileAsking([this] { Press(B::B); }, [&] { boxes.ShowError(parent, "Failed."); });

    const struct
    {
        const char* focus; // the button moved to first, or nullptr
        B button;
        bool answer;
    } questions[] = {{nullptr, B::A, false},
                     {nullptr, B::B, false},
                     {"Continue", B::A, true},
                     {"Continue", B::B, false}};
    for (const auto& question : questions) {
        bool answer = !question.answer;
        whileAsking(
            [&] {
                if (question.focus != nullptr)
                    focusOn(question.focus);
                Press(question.button);
            },
            [&] { answer = boxes.AskToContinue(parent, "Go on?"); });
        EXPECT_EQ(answer, question.answer) << question.focus << static_cast<int>(question.button);
    }

    const struct
    {
        const char* focus;
        B button;
        UnsavedAnswer answer;
    } unsaved[] = {{nullptr, B::A, UnsavedAnswer::Save},
                   {nullptr, B::B, UnsavedAnswer::Cancel},
                   {"Discard", B::A, UnsavedAnswer::Discard},
                   {"Cancel", B::A, UnsavedAnswer::Cancel}};
    for (const auto& question : unsaved) {
        UnsavedAnswer answer{};
        whileAsking(
            [&] {
                if (question.focus != nullptr)
                    focusOn(question.focus);
                Press(question.button);
            },
            [&] { answer = boxes.AskAboutUnsavedChoice(parent, "Save first?", "Save Trent"); });
        EXPECT_EQ(answer, question.answer) << question.focus << static_cast<int>(question.button);
    }
}

} // namespace
} // namespace nb::ui::test
