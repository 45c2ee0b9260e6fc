// The editor driven by key presses alone, sent to the window that has the keyboard's focus as
// a player's keys are, and the names a screen reader hears.
#include "catalogue/Catalogues.h"
#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QWindow>

namespace nb::ui::test {
namespace {

class KeyboardTest : public WindowTest
{
protected:
    void StartActive()
    {
        Start();
        windows->Mainform.activateWindow();
        ASSERT_TRUE(HasKeyboard(windows->Mainform));
    }

    // A key pressed and released in the window that has the focus, as the desktop delivers it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr) << "no window has the keyboard";
        QTest::keyClick(window, key, modifiers);
    }

    // Letters typed in the window that has the focus.
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            QWindow* window = QGuiApplication::focusWindow();
            ASSERT_NE(window, nullptr) << "no window has the keyboard";
            QTest::keyClick(window, *c);
        }
    }

    QString FocusedName() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString() : focused->objectName();
    }

    void OpenByKeyboard(PickerForm& picker)
    {
        Press(Qt::Key_Tab);
        if (&picker == &windows->BodyForm())
            Press(Qt::Key_Tab);
        Press(Qt::Key_Return);
        ASSERT_TRUE(HasKeyboard(picker)) << "the picker did not get the keyboard";
    }
};

TEST_F(KeyboardTest, AWholeEditWithKeysAlone)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    StartActive();

    // Character > Juni: the menu opens on its first item, Trent.
    auto* characterMenu = Find<QMenu>(windows->Mainform, "CharacterMenu");
    Press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([characterMenu] { return characterMenu->isVisible(); }, 5000));
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([characterMenu] { return !characterMenu->isVisible(); }, 5000));
    EXPECT_EQ(windows->Mainform.GetEditor().State().CharacterName, "Juni");
    ASSERT_TRUE(HasKeyboard(windows->Mainform));

    // Head, then two parts to the right of where the highlight starts.
    OpenByKeyboard(windows->FHeadsForm());
    EXPECT_EQ(RingedSlots(windows->FHeadsForm()), "1");
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    EXPECT_FALSE(windows->FHeadsForm().isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " br_karina_head_gen");

    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(nb::test::WithoutTimes(dialogs.messages[0].toStdString()),
              "Done: Juni Saved successfully!\nWritten to " +
                  (game / "DATA" / "CHARACTERS" / "costumes.ini").string() +
                  " (backup: EditorCostumes.ini.<time>.bak)");
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, "br_karina_head_gen");
    const std::string gameFile = nb::test::ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_NE(gameFile.find("nickname = juni\r\nhead = br_karina_head_gen\r\n"), std::string::npos);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

struct FocusStep
{
    int tabsFirst; // Tab presses from the window's opening, before the step
    bool backwards;
    const char* expected;
};

class FocusOrderTest : public KeyboardTest, public testing::WithParamInterface<FocusStep>
{
};

TEST_P(FocusOrderTest, TabAndShiftTabGoRoundHeadBodySaveExit)
{
    StartActive();
    for (int i = 0; i < GetParam().tabsFirst; ++i)
        Press(Qt::Key_Tab);
    Press(Qt::Key_Tab, GetParam().backwards ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(FocusedName(), GetParam().expected);
    auto* focused = Find<PictureBox>(windows->Mainform, GetParam().expected);
    EXPECT_TRUE(focused->IsRingShown());
    int ringed = 0;
    for (auto* box : windows->Mainform.findChildren<PictureBox*>())
        ringed += box->IsRingShown() ? 1 : 0;
    EXPECT_EQ(ringed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, FocusOrderTest,
    testing::Values(FocusStep{0, false, "Button1"}, FocusStep{1, false, "Button2"},
                    FocusStep{2, false, "Button4"}, FocusStep{3, false, "Image1"},
                    FocusStep{4, false, "Button1"}, FocusStep{0, true, "Image1"},
                    FocusStep{1, true, "Image1"}, FocusStep{2, true, "Button1"},
                    FocusStep{3, true, "Button2"}, FocusStep{4, true, "Button4"}));

// The ring is drawn in the button's own pixels, and only for the keyboard: a click presses a
// button without taking the focus there.
TEST_F(KeyboardTest, FocusRingIsDrawnForTheKeyboardOnly)
{
    StartActive();
    auto* head = Find<PictureBox>(windows->Mainform, "Button1");
    const QImage plain = head->grab().toImage();
    Click(Find(windows->Mainform, "Button2"));
    Press(Qt::Key_Escape);
    EXPECT_NE(FocusedName(), "Button2");
    EXPECT_FALSE(Find<PictureBox>(windows->Mainform, "Button2")->IsRingShown());

    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(Qt::Key_Tab);
    ASSERT_TRUE(head->IsRingShown());
    const QImage ringed = head->grab().toImage();
    // The ring's bright line, at the plate's left edge level with its middle.
    const QColor line = ringed.pixelColor(10, 52);
    EXPECT_NE(plain.pixelColor(10, 52), line);
    EXPECT_GT(line.red(), 230);
    EXPECT_GT(line.green(), 200);
}

struct PressKey
{
    Qt::Key key;
    const char* name;
};

class PressTest : public KeyboardTest, public testing::WithParamInterface<PressKey>
{
};

TEST_P(PressTest, EnterReturnAndSpacePressTheFocusedButton)
{
    StartActive();
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(GetParam().key);
    EXPECT_TRUE(windows->BodyForm().isVisible());
    EXPECT_FALSE(windows->HeadForm().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, PressTest,
                         testing::Values(PressKey{Qt::Key_Return, "Return"},
                                         PressKey{Qt::Key_Enter, "Enter"},
                                         PressKey{Qt::Key_Space, "Space"}),
                         [](const testing::TestParamInfo<PressKey>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(KeyboardTest, CtrlSSavesWhereverTheFocusIs)
{
    StartActive();
    const QString notFound = NotFoundIn("ERROR: Nebulark Directory Not found! Changes not saved!");
    Press(Qt::Key_S, Qt::ControlModifier); // nothing focused yet
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Tab); // Exit: Ctrl+S saves, it does not leave
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList({notFound, notFound}));
}

struct PickerKeys
{
    const char* name;
    bool bodies;
    bool wearSlotSeven; // wear page 1's seventh part (third for bodies) before the keys
    std::vector<Qt::Key> keys;
    int page;
    int highlighted;
};

class PickerKeysTest : public KeyboardTest, public testing::WithParamInterface<PickerKeys>
{
};

TEST_P(PickerKeysTest, KeysMoveTheHighlightAndTurnPages)
{
    const PickerKeys& c = GetParam();
    StartActive();
    PickerForm& picker =
        c.bodies ? static_cast<PickerForm&>(windows->BodyForm()) : windows->HeadForm();
    if (c.wearSlotSeven) {
        Click(Find(windows->Mainform, c.bodies ? "Button2" : "Button1"));
        Click(Find(picker, c.bodies ? "BodyImage3" : "HeadImage7"));
    }
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    OpenByKeyboard(picker);
    for (Qt::Key key : c.keys)
        Press(key);
    EXPECT_EQ(picker.PickerLogic().State().Page, c.page);
    EXPECT_EQ(RingedSlots(picker), QString::number(c.highlighted));
    EXPECT_EQ(picker.HighlightedSlot(), c.highlighted);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

using K = std::vector<Qt::Key>;
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerKeysTest,
    testing::Values(
        PickerKeys{"StartsOnTheWornPart", false, true, {}, 1, 7},
        PickerKeys{
            "StartsOnTheFirstPartWhenTheWornIsElsewhere", false, true, {Qt::Key_PageDown}, 2, 1},
        PickerKeys{"BackOnItsPageFindsTheWornPartAgain",
                   false,
                   true,
                   {Qt::Key_PageDown, Qt::Key_PageUp},
                   1,
                   7},
        PickerKeys{
            "RightAndLeftByOne", false, true, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 1, 8},
        PickerKeys{"UpByARow", false, true, {Qt::Key_Up}, 1, 2},
        PickerKeys{"UpFromTheTopRowOfPageOneStays", false, true, {Qt::Key_Up, Qt::Key_Up}, 1, 2},
        PickerKeys{
            "DownFromTheBottomRowToTheTopRowOfTheNextPage", false, true, {Qt::Key_Down}, 2, 2},
        PickerKeys{"RightPastTheLastPartToTheFirstOfTheNextPage", false, true, K(4, Qt::Key_Right),
                   2, 1},
        PickerKeys{"LeftPastTheFirstPartToTheLastOfThePreviousPage",
                   false,
                   true,
                   {Qt::Key_PageDown, Qt::Key_Left},
                   1,
                   10},
        PickerKeys{"LeftStopsAtTheCataloguesFirstPart", false, false, K(3, Qt::Key_Left), 1, 1},
        PickerKeys{"EndGoesToTheLastPage", false, true, {Qt::Key_End}, 7, 1},
        PickerKeys{"RightStopsAtTheCataloguesLastPart",
                   false,
                   true,
                   {Qt::Key_End, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                    Qt::Key_Right, Qt::Key_Right},
                   7,
                   10},
        PickerKeys{"HomeGoesToTheFirstPage", false, true, {Qt::Key_End, Qt::Key_Home}, 1, 7},
        PickerKeys{"PageUpOnPageOneStays", false, false, {Qt::Key_PageUp}, 1, 1},
        PickerKeys{"BodiesDownTurnsToTheSameColumn", true, true, {Qt::Key_Down}, 2, 3},
        PickerKeys{"BodiesRightPastTheRow", true, true, {Qt::Key_Right}, 2, 1},
        PickerKeys{"BodiesEndThenRightStays",
                   true,
                   false,
                   {Qt::Key_End, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
                   16,
                   3}),
    [](const testing::TestParamInfo<PickerKeys>& param) { return std::string(param.param.name); });

TEST_F(KeyboardTest, PickerHighlightLooksUnlikeTheWornFrameAndBothShow)
{
    StartActive();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage7"));
    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    OpenByKeyboard(windows->HeadForm());
    auto* slot = Find<PictureBox>(windows->HeadForm(), "HeadImage7");
    ASSERT_TRUE(slot->IsHighlighted());
    ASSERT_TRUE(slot->IsRingShown());
    const QImage shown = slot->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 30), QColor(70, 170, 240)); // the worn frame, untouched
    const QColor ring = shown.pixelColor(5, 30);              // the ring's line
    EXPECT_GT(ring.red(), 230);
    EXPECT_GT(ring.green(), 200);
}

TEST_F(KeyboardTest, SpaceChoosesTheHighlightedPartAndEscapeChoosesNothing)
{
    StartActive();
    const std::string head = windows->Mainform.GetEditor().State().HeadValue;
    OpenByKeyboard(windows->HeadForm());
    Press(Qt::Key_Right);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(windows->HeadForm().isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, head);

    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(Qt::Key_Return); // Head still has the focus
    ASSERT_TRUE(HasKeyboard(windows->HeadForm()));
    Press(Qt::Key_PageDown);
    Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    EXPECT_FALSE(windows->HeadForm().isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " " + PageNames(MaleHeads, 2).at(1));
}

TEST_F(KeyboardTest, CharacterMenuChecksTheCurrentCharacter)
{
    StartActive();
    auto checked = [this] {
        QStringList names;
        for (QAction* item : Find<QMenu>(windows->Mainform, "CharacterMenu")->actions()) {
            if (item->isChecked())
                names << item->text();
        }
        return names.join(",");
    };
    EXPECT_EQ(checked(), "Trent");
    ChooseCharacter("Juni");
    EXPECT_EQ(checked(), "Juni");
    ChooseCharacter("Quintane"); // its key is Quintaine
    EXPECT_EQ(checked(), "Quintane");
    // A saved game holds Trent's costume only: its mode, even cancelled, goes back to him.
    Find<QAction>(windows->Mainform, "SaveToaSave")->trigger();
    EXPECT_EQ(checked(), "Trent");
}

struct AccessibleCase
{
    const char* window; // the window's object name
    int nextPages;      // page turns before looking
    const char* widget;
    const char* name;
};

class AccessibleTest : public KeyboardTest, public testing::WithParamInterface<AccessibleCase>
{
};

TEST_P(AccessibleTest, NamedButtons)
{
    const AccessibleCase& c = GetParam();
    StartActive();
    QWidget* window = WindowNamed(c.window);
    ASSERT_NE(window, nullptr) << c.window;
    if (auto* picker = dynamic_cast<PickerForm*>(window)) {
        picker->Open();
        ASSERT_TRUE(HasKeyboard(*picker));
        for (int i = 0; i < c.nextPages; ++i)
            Press(Qt::Key_PageDown);
    }
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(Find(*window, c.widget));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(element->role(), QAccessible::Button);
    ASSERT_NE(element->actionInterface(), nullptr);
    EXPECT_TRUE(element->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

INSTANTIATE_TEST_SUITE_P(
    Elements, AccessibleTest,
    testing::Values(AccessibleCase{"Mainform", 0, "Button1", "Head"},
                    AccessibleCase{"Mainform", 0, "Button2", "Body"},
                    AccessibleCase{"Mainform", 0, "Button4", "Save Trent"},
                    AccessibleCase{"Mainform", 0, "Image1", "Exit"},
                    AccessibleCase{"HeadForm", 0, "HeadImage3", "br_brighton_head, head, 3 of 70"},
                    AccessibleCase{"HeadForm", 1, "HeadImage1", "ge_male3_head, head, 11 of 70"},
                    AccessibleCase{"FBodyForm", 7, "BodyImage3", "none, body, 24 of 24"},
                    AccessibleCase{"BodyForm", 0, "NextLabel", "Next page"},
                    AccessibleCase{"BodyForm", 1, "PreviousLabel", "Previous page"},
                    AccessibleCase{"HeadForm", 0, "HideLabel", "Close"}));

// A screen reader's press does what a click does.
TEST_F(KeyboardTest, PressActionOfTheHeadButtonOpensTheHeadPicker)
{
    StartActive();
    QAccessibleInterface* head =
        QAccessible::queryAccessibleInterface(Find(windows->Mainform, "Button1"));
    ASSERT_NE(head, nullptr);
    head->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(windows->HeadForm().isVisible());
}

// Typing finds parts by name; what a screen reader hears follows each letter.
TEST_F(KeyboardTest, TypingSearchesBackspaceWidensEscEndsTheSearchThenCloses)
{
    StartActive();
    PickerForm& picker = windows->HeadForm();
    const std::string head = windows->Mainform.GetEditor().State().HeadValue;
    OpenByKeyboard(picker);
    auto* field = Find<QLineEdit>(picker, "SearchField");
    EXPECT_FALSE(field->isVisible());
    // The field is named for the count, and a screen reader is taken to it after each letter.
    const auto offered = [&picker, field] {
        return QAccessible::queryAccessibleInterface(&picker)->indexOfChild(
                   QAccessible::queryAccessibleInterface(field)) >= 0;
    };
    const auto heard = [field, &offered] {
        EXPECT_TRUE(offered());
        return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
    };
    EXPECT_FALSE(offered());

    Type("Capt");
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "Capt");
    EXPECT_EQ(heard(), "Find a part: 4 parts match \"Capt\"");
    EXPECT_TRUE(field->geometry().contains(Find(picker, "PageLabel")->geometry().center()));
    EXPECT_EQ(Find(picker, "HeadImage1")->toolTip(), "br_captain_head");
    EXPECT_EQ(Find(picker, "HeadImage4")->toolTip(), "rh_captain_head");
    EXPECT_EQ(Find(picker, "HeadImage5")->toolTip(), "none");
    EXPECT_EQ(RingedSlots(picker), "1");
    EXPECT_TRUE(Find(picker, "NextLabel")->isHidden());

    Type("x");
    EXPECT_EQ(heard(), "Find a part: No part matches \"Captx\"");
    Press(Qt::Key_Return); // nothing to take
    Press(Qt::Key_Space);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, head);

    Press(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "Capt");
    EXPECT_EQ(heard(), "Find a part: 4 parts match \"Capt\"");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(offered());
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(PageLabel(picker), "Heads Page 1 of 7");
    EXPECT_EQ(Find(picker, "HeadImage1")->toolTip(),
              QString::fromStdString(PageNames(MaleHeads, 1)[0]));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, head);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The matches are paged as the catalogue is, the keys turning them; Enter takes the first
// match, and the picker opens again on its own pages.
TEST_F(KeyboardTest, EnterTakesTheFirstMatchOfSeveralPagesAndTheNextOpeningShowsEveryPart)
{
    StartActive();
    PickerForm& picker = windows->BodyForm();
    OpenByKeyboard(picker);
    Press(Qt::Key_PageDown);
    Type("PIRATE");
    EXPECT_EQ(picker.PickerLogic().State().Matches, 8);
    EXPECT_EQ(picker.PickerLogic().State().Page, 1);
    EXPECT_EQ(picker.PickerLogic().State().PageCount, 3);
    Press(Qt::Key_End);
    EXPECT_EQ(Find(picker, "BodyImage2")->toolTip(), "pi_pirate8_body");
    EXPECT_EQ(Find(picker, "BodyImage3")->toolTip(), "none");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(picker.PickerLogic().State().Page, 1); // a changed search starts on its first page
    Press(Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().BodyValue, " pi_pirate1_body");

    ASSERT_TRUE(HasKeyboard(windows->Mainform));
    Press(Qt::Key_Return); // Body still has the focus
    ASSERT_TRUE(HasKeyboard(picker));
    EXPECT_FALSE(Find<QLineEdit>(picker, "SearchField")->isVisible());
    EXPECT_EQ(PageLabel(picker), "Body Page 2 of 16");
    EXPECT_EQ(picker.PickerLogic().State().Search, "");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
