// The editor driven by a game controller alone: SDL's own virtual pad, pressed as a player
// presses one, read by the editor as it reads any pad.
#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "support/VirtualController.h"
#include "windows/WindowFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QWindow>
#include <SDL.h>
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

    static bool HasKeyboard(QWidget& window)
    {
        return QTest::qWaitFor(
            [&window] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 5000);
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

    static QString RingedSlots(PickerForm& picker)
    {
        QStringList ringed;
        for (auto* picture :
             picker.findChildren<PictureBox*>(QRegularExpression("^(Head|Body)Image\\d+$"))) {
            if (picture->IsRingShown())
                ringed << picture->objectName().remove(QRegularExpression("\\D"));
        }
        return ringed.join(",");
    }

    static QString FocusedName()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString() : focused->objectName();
    }

    std::optional<VirtualController> pad{std::in_place};
};

TEST_F(ControllerTest, AWholeEditOfJuniByControllerAlone)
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
    ASSERT_TRUE(HasKeyboard(windows->FHeadsForm));
    EXPECT_EQ(RingedSlots(windows->FHeadsForm), "1");
    Press({B::Right, B::Right});
    EXPECT_EQ(RingedSlots(windows->FHeadsForm), "3");
    Press(B::A);
    EXPECT_FALSE(windows->FHeadsForm.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " br_karina_head_gen");

    // Down to Body, RB turns to the second page, one part right, A takes it.
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press({B::Down, B::A});
    ASSERT_TRUE(HasKeyboard(windows->FBodyForm));
    const QString firstPage = PageLabel(windows->FBodyForm);
    Press(B::RightShoulder);
    EXPECT_NE(PageLabel(windows->FBodyForm), firstPage);
    Press({B::Right, B::A});
    EXPECT_FALSE(windows->FBodyForm.isVisible());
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
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
