// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) in the main window take back and take again the parts
// taken in the pickers, as a player presses them.
#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QWindow>

namespace nb::ui::test {
namespace {

class UndoWindowTest : public WindowTest
{
protected:
    void StartActive()
    {
        InstallGame(winePrefix, program / "game");
        Start();
        windows->Mainform.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    }

    void Take(PickerForm& picker, const char* opener, const char* slot)
    {
        Click(Find(windows->Mainform, opener));
        Click(Find(picker, slot));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(windows->Mainform.windowHandle(), key, modifiers);
    }

    std::string Worn() const
    {
        const EditorState& state = windows->Mainform.GetEditor().State();
        return state.HeadValue + "|" + state.BodyValue;
    }

    QImage Preview(const char* name)
    {
        return Find<PictureBox>(windows->Mainform, name)->Pixmap().toImage();
    }
};

TEST_F(UndoWindowTest, KeysTakeBackAndTakeAgainEachPartStepByStep)
{
    StartActive();
    const std::string loaded = Worn();
    const QImage loadedHead = Preview("HeadImage");
    Take(windows->HeadForm(), "Button1", "HeadImage2");
    const std::string second = Worn();
    const QImage secondHead = Preview("HeadImage");
    Take(windows->BodyForm(), "Button2", "BodyImage3");
    const std::string third = Worn();
    ASSERT_NE(second, loaded);
    ASSERT_NE(third, second);

    const struct
    {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const std::string& expected;
    } steps[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, second},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, loaded},
        {"Ctrl+Z with nothing left", Qt::Key_Z, Qt::ControlModifier, loaded},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, second},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, third},
        {"Ctrl+Y with nothing left", Qt::Key_Y, Qt::ControlModifier, third},
    };
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(Worn(), step.expected) << step.keys;
        EXPECT_EQ(windows->Mainform.GetEditor().HasUnsavedChoice(), step.expected != loaded)
            << step.keys;
    }
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Preview("HeadImage"), loadedHead) << "the preview follows";
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Preview("HeadImage"), secondHead);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// What was saved stays saved: undo changes the parts shown, never a file, and marks them unsaved.
TEST_F(UndoWindowTest, UndoAfterSaveLeavesTheFilesAndMarksTheChoiceUnsaved)
{
    StartActive();
    const std::string loaded = Worn();
    Take(windows->HeadForm(), "Button1", "HeadImage4");
    Press(Qt::Key_S, Qt::ControlModifier);
    const std::string editorFile = nb::test::ReadBytes(program / "EditorCostumes.ini");
    const std::string gameFile =
        nb::test::ReadBytes(program / "game" / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_FALSE(windows->Mainform.GetEditor().HasUnsavedChoice());

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Worn(), loaded);
    EXPECT_TRUE(windows->Mainform.GetEditor().HasUnsavedChoice());
    EXPECT_EQ(nb::test::ReadBytes(program / "EditorCostumes.ini"), editorFile);
    EXPECT_EQ(nb::test::ReadBytes(program / "game" / "DATA" / "CHARACTERS" / "costumes.ini"),
              gameFile);

    // Another character's costume is loaded: the steps were Trent's.
    dialogs.unsavedAnswer = UnsavedAnswer::Discard;
    ChooseCharacter("Tobias");
    const std::string tobias = Worn();
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Worn(), tobias);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
