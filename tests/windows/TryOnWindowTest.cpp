// Parts tried on before they are taken, as a player points, types and clicks: the part a picker
// points at and Character > Random look, shown and marked on the main window's previews until
// taken or dropped.
#include "catalogue/Catalogues.h"
#include "catalogue/RandomLook.h"
#include "support/TestFiles.h"
#include "ui/GameModeFrame.h"
#include "ui/TriedOnMark.h"
#include "ui/TryOnCommands.h"
#include "windows/WindowFixture.h"

#include <QAccessible>
#include <QMenu>
#include <QWindow>
#include <functional>
#include <ostream>

namespace nb {

// Failures name the parts.
void PrintTo(const TriedParts& look, std::ostream* out)
{
    *out << '{' << look.Head << ", " << look.Body << '}';
}

} // namespace nb

namespace nb::ui::test {
namespace {

class TryOnWindowTest : public WindowTest
{
protected:
    void StartActive()
    {
        Start();
        windows->Mainform.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
        loadedHead = Preview("HeadImage");
        loadedBody = Preview("BodyImage");
        loaded = Worn();
        costumes = nb::test::ReadBytes(program / "EditorCostumes.ini");
    }

    void Open(PickerForm& picker, const char* button)
    {
        Click(Find(windows->Mainform, button));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    }

    // The pointer moved onto the widget's centre, in its top-level window, and the events it
    // brings handled.
    void PointAt(QWidget* widget)
    {
        QWidget* window = widget->window();
        QTest::mouseMove(window->windowHandle(), widget->mapTo(window, widget->rect().center()));
        QTest::qWait(20);
    }

    // A key pressed in the window that has the keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, key, modifiers);
    }

    // The menu opened by Alt and its letter, then its item clicked where it is drawn.
    void ChooseFromMenu(Qt::Key letter, const char* menuName, const char* itemName)
    {
        auto* menu = Find<QMenu>(windows->Mainform, menuName);
        auto* item = Find<QAction>(windows->Mainform, itemName);
        QTest::keyClick(windows->Mainform.windowHandle(), letter, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << menuName;
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    }

    QImage Preview(const char* name)
    {
        return Find<PictureBox>(windows->Mainform, name)->Pixmap().toImage();
    }
    static QImage SlotPicture(PickerForm& picker, int slot)
    {
        const QString name = picker.Parts().Kind == PartKind::Head ? "HeadImage" : "BodyImage";
        return picker.findChild<PictureBox*>(name + QString::number(slot))->Pixmap().toImage();
    }
    static std::string SlotPart(PickerForm& picker, int slot)
    {
        return picker.PickerLogic().State().SlotNames.at(static_cast<std::size_t>(slot) - 1);
    }

    // "10": the head's preview marked as tried on, the body's not; both seen and heard.
    QString Marked()
    {
        auto* mark = Find<TriedOnMark>(windows->Mainform, "TriedOnMark");
        auto heard = [this](const char* preview) {
            return QAccessible::queryAccessibleInterface(Find(windows->Mainform, preview))
                       ->text(QAccessible::Description) == "Tried on, not taken";
        };
        EXPECT_EQ(mark->isVisible(), mark->HeadMarked() || mark->BodyMarked());
        EXPECT_EQ(heard("HeadImage"), mark->HeadMarked());
        EXPECT_EQ(heard("BodyImage"), mark->BodyMarked());
        return QString("%1%2").arg(int(mark->HeadMarked())).arg(int(mark->BodyMarked()));
    }

    std::string Worn() const
    {
        const EditorState& state = windows->Mainform.GetEditor().State();
        return state.HeadValue + "|" + state.BodyValue;
    }

    // The worn parts shown unmarked, nothing taken, nothing written.
    void ExpectWornShown(const char* after)
    {
        EXPECT_EQ(Preview("HeadImage"), loadedHead) << after;
        EXPECT_EQ(Preview("BodyImage"), loadedBody) << after;
        EXPECT_EQ(Marked(), "00") << after;
        EXPECT_EQ(Worn(), loaded) << after;
        EXPECT_FALSE(windows->Mainform.GetEditor().HasUnsavedChoice()) << after;
        EXPECT_EQ(nb::test::ReadBytes(program / "EditorCostumes.ini"), costumes) << after;
    }

    // The look a fresh draw with the seed gives Trent as the test started.
    TriedParts SeededLook(std::uint32_t seed, HeldParts held = {}) const
    {
        const auto split = loaded.find('|');
        RandomLook random(seed);
        return random.Draw(MaleHeads, MaleBodies, loaded.substr(1, split - 1),
                           loaded.substr(split + 2), held);
    }

    QImage loadedHead;
    QImage loadedBody;
    std::string loaded;
    std::string costumes;
};

struct PickerCase
{
    const char* name;
    PickerForm& (*picker)(EditorWindows&);
    const char* button;
    const char* slotName;
    const char* triedPreview;
    const char* otherPreview;
    const char* mark;
};

class PointerTryOn : public TryOnWindowTest, public testing::WithParamInterface<PickerCase>
{
};

// The pointer over a part, its picture or its caption, shows it on the character with the other
// part worn, as Save would write them; off the parts the worn part is back.
TEST_P(PointerTryOn, ThePartUnderThePointerIsTriedOnUntilThePointerLeaves)
{
    const PickerCase& c = GetParam();
    StartActive();
    PickerForm& picker = c.picker(*windows);
    Open(picker, c.button);
    const QImage other = Preview(c.otherPreview);
    PointAt(Find(picker, "PageLabel"));
    ExpectWornShown("opened");

    PointAt(Find(picker, (c.slotName + std::string("2")).c_str()));
    EXPECT_EQ(Preview(c.triedPreview), SlotPicture(picker, 2));
    EXPECT_EQ(Preview(c.otherPreview), other);
    EXPECT_EQ(Marked(), c.mark);
    EXPECT_EQ(Worn(), loaded);
    EXPECT_FALSE(windows->Mainform.GetEditor().HasUnsavedChoice());
    EXPECT_TRUE(Find(windows->Mainform, "Button4")->accessibleDescription().isEmpty())
        << "no unsaved mark";

    // Its caption lies over the picture's lower edge: the same part.
    PointAt(
        Find(picker, (QString(c.slotName).replace("Image", "Label") + "2").toUtf8().constData()));
    EXPECT_EQ(Preview(c.triedPreview), SlotPicture(picker, 2));
    PointAt(Find(picker, (c.slotName + std::string("3")).c_str()));
    EXPECT_EQ(Preview(c.triedPreview), SlotPicture(picker, 3));
    EXPECT_EQ(Marked(), c.mark);
    EXPECT_EQ(picker.HighlightedSlot(), 3) << "the highlight follows the pointer";

    PointAt(Find(picker, "PageLabel"));
    ExpectWornShown("the pointer left the parts");
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, PointerTryOn,
    testing::Values(PickerCase{"Heads",
                               [](EditorWindows& w) -> PickerForm& { return w.HeadForm(); },
                               "Button1", "HeadImage", "HeadImage", "BodyImage", "10"},
                    PickerCase{"Bodies",
                               [](EditorWindows& w) -> PickerForm& { return w.BodyForm(); },
                               "Button2", "BodyImage", "BodyImage", "HeadImage", "01"}),
    [](const testing::TestParamInfo<PickerCase>& one) { return std::string(one.param.name); });

// The keyboard's highlight moved by a key tries its part on, across pages too; Esc closes the
// picker and puts the worn part back.
TEST_F(TryOnWindowTest, TheHighlightMovedByAKeyIsTriedOnAndEscPutsTheWornPartBack)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    Open(picker, "Button1");
    PointAt(Find(picker, "PageLabel"));
    ExpectWornShown("the highlight only placed");

    const struct
    {
        const char* keys;
        Qt::Key key;
    } moves[] = {{"Right", Qt::Key_Right},
                 {"Down", Qt::Key_Down},
                 {"Page Down", Qt::Key_PageDown},
                 {"Left, to the page before", Qt::Key_Left},
                 {"End", Qt::Key_End}};
    for (const auto& move : moves) {
        Press(move.key);
        const int slot = picker.HighlightedSlot();
        EXPECT_EQ(Preview("HeadImage"), SlotPicture(picker, slot)) << move.keys;
        EXPECT_EQ(Preview("BodyImage"), loadedBody) << move.keys;
        EXPECT_EQ(Marked(), "10") << move.keys;
        EXPECT_EQ(Worn(), loaded) << move.keys;
    }
    EXPECT_EQ(picker.PickerLogic().State().Page, picker.PickerLogic().State().PageCount) << "End";

    Press(Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    ExpectWornShown("Esc");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Typing searches: the first match, which Enter would take, is tried on; with no match, or the
// search ended by Esc, the worn part is shown.
TEST_F(TryOnWindowTest, ASearchTriesItsFirstMatchOn)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    Open(picker, "Button1");
    PointAt(Find(picker, "PageLabel"));
    const auto type = [&picker](const char* letters) {
        for (const char* letter = letters; *letter != '\0'; ++letter)
            QTest::keyClick(WindowOf(picker), *letter);
    };
    type("capt");
    ASSERT_GT(picker.PickerLogic().State().Matches, 0);
    EXPECT_EQ(picker.HighlightedSlot(), 1);
    EXPECT_EQ(Preview("HeadImage"), SlotPicture(picker, 1));
    EXPECT_EQ(Marked(), "10");

    type("zzz");
    EXPECT_EQ(picker.PickerLogic().State().Matches, 0);
    ExpectWornShown("no match");
    QTest::keyClick(WindowOf(picker), Qt::Key_Backspace);
    QTest::keyClick(WindowOf(picker), Qt::Key_Backspace);
    QTest::keyClick(WindowOf(picker), Qt::Key_Backspace);
    EXPECT_EQ(Preview("HeadImage"), SlotPicture(picker, 1)) << "matches again";
    QTest::keyClick(WindowOf(picker), Qt::Key_Escape);
    EXPECT_TRUE(picker.isVisible());
    ExpectWornShown("the search ended");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(TryOnWindowTest, ClosingThePickerByItsXPutsTheWornPartBack)
{
    StartActive();
    PickerForm& picker = windows->BodyForm();
    Open(picker, "Button2");
    PointAt(Find(picker, "BodyImage1"));
    ASSERT_EQ(Marked(), "01");
    Click(Find(picker, "HideLabel"));
    EXPECT_FALSE(picker.isVisible());
    ExpectWornShown("X");
}

struct TakeCase
{
    const char* name;
    bool byKey; // Enter on the highlight, else a click on the part under the pointer
};

class TakeTriedPart : public TryOnWindowTest, public testing::WithParamInterface<TakeCase>
{
};

// A part tried on is taken as any part is: the worn part changes, the Save button's mark
// comes, and undo takes it back.
TEST_P(TakeTriedPart, AClickOrEnterTakesThePartTriedOn)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    Open(picker, "Button1");
    int slot = 4;
    if (GetParam().byKey) {
        PointAt(Find(picker, "PageLabel"));
        Press(Qt::Key_Right);
        slot = picker.HighlightedSlot();
    } else {
        PointAt(Find(picker, "HeadImage4"));
    }
    const QImage tried = SlotPicture(picker, slot);
    ASSERT_EQ(Preview("HeadImage"), tried);
    const std::string part = SlotPart(picker, slot);
    if (GetParam().byKey)
        Press(Qt::Key_Return);
    else
        Click(Find(picker, "HeadImage4"));

    EXPECT_FALSE(picker.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    QTest::qWait(20);
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " " + part);
    EXPECT_EQ(Preview("HeadImage"), tried);
    EXPECT_EQ(Marked(), "00");
    EXPECT_TRUE(windows->Mainform.GetEditor().HasUnsavedChoice());
    EXPECT_EQ(Find(windows->Mainform, "Button4")->accessibleDescription(), "Not saved yet");
    EXPECT_EQ(nb::test::ReadBytes(program / "EditorCostumes.ini"), costumes)
        << "taking writes nothing";

    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ExpectWornShown("Ctrl+Z");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// What the pointer tried on is what Enter takes: the highlight went with the pointer.
TEST_F(TryOnWindowTest, EnterTakesThePartThePointerTriedOn)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    Open(picker, "Button1");
    PointAt(Find(picker, "HeadImage4"));
    ASSERT_EQ(Preview("HeadImage"), SlotPicture(picker, 4));
    const std::string part = SlotPart(picker, 4);
    Press(Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " " + part);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, TakeTriedPart,
                         testing::Values(TakeCase{"Click", false}, TakeCase{"Enter", true}),
                         [](const testing::TestParamInfo<TakeCase>& one) {
                             return std::string(one.param.name);
                         });

// Character > Random look, chosen in the menu or by Ctrl+R, tries a look on: the same seed, the
// same look; drawn again, another.
TEST_F(TryOnWindowTest, ARandomLookIsTriedOnAndTheSameSeedDrawsItAgain)
{
    StartActive();
    const TriedParts expected = SeededLook(11);
    windows->Mainform.TryingOn().Random().Reseed(11);
    ChooseFromMenu(Qt::Key_C, "CharacterMenu", "RandomLook");
    EXPECT_EQ(windows->Mainform.GetEditor().TriedOn(), expected);
    EXPECT_EQ(Marked(), "11");
    EXPECT_NE(Preview("HeadImage"), loadedHead);
    EXPECT_NE(Preview("BodyImage"), loadedBody);
    EXPECT_EQ(Worn(), loaded);
    const QImage randomHead = Preview("HeadImage");
    const QImage randomBody = Preview("BodyImage");

    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Escape);
    ExpectWornShown("Esc");

    windows->Mainform.TryingOn().Random().Reseed(11);
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(windows->Mainform.GetEditor().TriedOn(), expected);
    EXPECT_EQ(Preview("HeadImage"), randomHead);
    EXPECT_EQ(Preview("BodyImage"), randomBody);

    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    const TriedParts again = windows->Mainform.GetEditor().TriedOn();
    EXPECT_NE(again.Head, expected.Head) << "another draw, never the head shown";
    EXPECT_NE(again.Body, expected.Body);
    EXPECT_EQ(Worn(), loaded);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

struct RandomTakeCase
{
    const char* name;
    std::function<void(TryOnWindowTest&, TMainform&)> take;
};

class TakeRandomLook : public TryOnWindowTest, public testing::WithParamInterface<RandomTakeCase>
{
public:
    void ClickPreview(const char* name) { Click(Find(windows->Mainform, name)); }
};

TEST_P(TakeRandomLook, AClickOnThePreviewOrEnterTakesIt)
{
    StartActive();
    windows->Mainform.TryingOn().Random().Reseed(5);
    const TriedParts look = SeededLook(5);
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    const QImage head = Preview("HeadImage");
    GetParam().take(*this, windows->Mainform);
    EXPECT_EQ(Worn(), " " + look.Head + "| " + look.Body);
    EXPECT_EQ(Marked(), "00");
    EXPECT_EQ(Preview("HeadImage"), head);
    EXPECT_TRUE(windows->Mainform.GetEditor().HasUnsavedChoice());
    EXPECT_EQ(nb::test::ReadBytes(program / "EditorCostumes.ini"), costumes);
    // Taken: Esc and Enter are nothing to it now.
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(Worn(), " " + look.Head + "| " + look.Body);
    // One step for both parts.
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ExpectWornShown("Ctrl+Z");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TakeRandomLook,
    testing::Values(RandomTakeCase{"Enter",
                                   [](TryOnWindowTest&, TMainform& window) {
                                       QTest::keyClick(window.windowHandle(), Qt::Key_Enter);
                                   }},
                    RandomTakeCase{"Return",
                                   [](TryOnWindowTest&, TMainform& window) {
                                       QTest::keyClick(window.windowHandle(), Qt::Key_Return);
                                   }},
                    RandomTakeCase{"ClickOnTheHead",
                                   [](TryOnWindowTest& test, TMainform&) {
                                       static_cast<TakeRandomLook&>(test).ClickPreview("HeadImage");
                                   }},
                    RandomTakeCase{"ClickOnTheBody",
                                   [](TryOnWindowTest& test, TMainform&) {
                                       static_cast<TakeRandomLook&>(test).ClickPreview("BodyImage");
                                   }}),
    [](const testing::TestParamInfo<RandomTakeCase>& one) { return std::string(one.param.name); });

struct DropCase
{
    const char* name;
    std::function<void(TryOnWindowTest&, EditorWindows&)> command;
};

class DropRandomLook : public TryOnWindowTest, public testing::WithParamInterface<DropCase>
{
public:
    void ClickOn(QWidget& window, const char* name) { Click(Find(window, name)); }
    void Choose(Qt::Key letter, const char* menu, const char* item)
    {
        ChooseFromMenu(letter, menu, item);
    }
};

// Esc or any other command drops the look: the worn parts are shown again, nothing is taken,
// and Enter takes nothing after it.
TEST_P(DropRandomLook, EscOrAnyOtherCommandDropsIt)
{
    StartActive();
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(Marked(), "11");
    GetParam().command(*this, *windows);
    ExpectWornShown(GetParam().name);
    // The other windows closed, Game Mode's panels too.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &windows->Mainform && top->isVisible())
            top->hide();
    }
    if (auto* frame = windows->Mainform.findChild<GameModeFrame*>()) {
        for (QWidget* panel : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            panel->hide();
    }
    windows->Mainform.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Return);
    ExpectWornShown("Enter after it");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DropRandomLook,
    testing::Values(DropCase{"Esc",
                             [](TryOnWindowTest&, EditorWindows& w) {
                                 QTest::keyClick(w.Mainform.windowHandle(), Qt::Key_Escape);
                             }},
                    DropCase{"HeadButton",
                             [](TryOnWindowTest& test, EditorWindows& w) {
                                 static_cast<DropRandomLook&>(test).ClickOn(w.Mainform, "Button1");
                             }},
                    DropCase{"Undo",
                             [](TryOnWindowTest&, EditorWindows& w) {
                                 QTest::keyClick(w.Mainform.windowHandle(), Qt::Key_Z,
                                                 Qt::ControlModifier);
                             }},
                    DropCase{"Save",
                             [](TryOnWindowTest& test, EditorWindows& w) {
                                 static_cast<DropRandomLook&>(test).ClickOn(w.Mainform, "Button4");
                             }},
                    DropCase{"HelpAbout",
                             [](TryOnWindowTest& test, EditorWindows&) {
                                 static_cast<DropRandomLook&>(test).Choose(Qt::Key_H, "HelpMenu",
                                                                           "About1");
                             }},
                    DropCase{"FileBackups",
                             [](TryOnWindowTest& test, EditorWindows&) {
                                 static_cast<DropRandomLook&>(test).Choose(Qt::Key_F, "FileMenu",
                                                                           "Backups");
                             }}),
    [](const testing::TestParamInfo<DropCase>& one) { return std::string(one.param.name); });

// A held part stays as the previews show it, worn or tried on; only the other is drawn.
TEST_F(TryOnWindowTest, AHeldPartStaysAsShownAndOnlyTheOtherChanges)
{
    StartActive();
    windows->Mainform.TryingOn().Random().Reseed(3);
    ChooseFromMenu(Qt::Key_C, "CharacterMenu", "HoldHead");
    EXPECT_TRUE(Find<QAction>(windows->Mainform, "HoldHead")->isChecked());
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(windows->Mainform.GetEditor().TriedOn(), SeededLook(3, {.Head = true}));
    EXPECT_EQ(Preview("HeadImage"), loadedHead);
    EXPECT_EQ(Marked(), "01");

    // The look shown survives the hold items: the body tried on now is held.
    ChooseFromMenu(Qt::Key_C, "CharacterMenu", "HoldHead");
    ChooseFromMenu(Qt::Key_C, "CharacterMenu", "HoldBody");
    const std::string triedBody = windows->Mainform.GetEditor().TriedOn().Body;
    ASSERT_FALSE(triedBody.empty());
    const QImage body = Preview("BodyImage");
    for (int draw = 0; draw < 3; ++draw) {
        QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(windows->Mainform.GetEditor().TriedOn().Body, triedBody);
        EXPECT_FALSE(windows->Mainform.GetEditor().TriedOn().Head.empty());
        EXPECT_EQ(Preview("BodyImage"), body);
        EXPECT_EQ(Marked(), "11");
    }
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(windows->Mainform.GetEditor().State().BodyValue, " " + triedBody);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Ctrl+R reaches the main window from an open picker, as Ctrl+S does; the picker's Enter and
// Esc stay its own.
TEST_F(TryOnWindowTest, APickerWithTheKeyboardKeepsItsEnterAndEsc)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    Open(picker, "Button1");
    PointAt(Find(picker, "PageLabel"));
    Press(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(Marked(), "11");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    ExpectWornShown("Esc in the picker");

    Open(picker, "Button1");
    PointAt(Find(picker, "PageLabel"));
    Press(Qt::Key_R, Qt::ControlModifier);
    const std::string highlighted = SlotPart(picker, picker.HighlightedSlot());
    Press(Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(Worn(), " " + highlighted + loaded.substr(loaded.find('|')));
    EXPECT_EQ(Marked(), "00");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Saved-game mode greys the Character menu out (it edits Trent alone), and its key with it.
TEST_F(TryOnWindowTest, TheRandomLookIsGreyedWithTheCharacterMenu)
{
    StartActive();
    windows->Mainform.SetCharacterMenuEnabled(false);
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    ExpectWornShown("Ctrl+R");
    windows->Mainform.SetCharacterMenuEnabled(true);
    QTest::keyClick(windows->Mainform.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Marked(), "11");
}

} // namespace
} // namespace nb::ui::test
