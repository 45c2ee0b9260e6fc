#include "core/CostumeFile.h"
#include "platform/FontConfiguration.h"
#include "ui/GameModeFrame.h"
#include "ui/Version.h"
#include "windows/WindowFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <filesystem>
#include <iterator>

namespace nb::ui::test {
namespace {

TEST_F(WindowTest, FreshStartShowsTrentOverTheBaseFigure)
{
    Start();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(windows->Mainform.windowTitle(), "NB Character Editor");
    EXPECT_EQ(windows->Mainform.centralWidget()->size(), QSize(646, 521));
    EXPECT_EQ(Find<ClickLabel>(windows->Mainform, "SaveLabel")->text(), "Save Trent");
    EXPECT_FALSE(Find<PictureBox>(windows->Mainform, "HeadImage")->Pixmap().isNull());
    EXPECT_FALSE(Find<PictureBox>(windows->Mainform, "BodyImage")->Pixmap().isNull());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue.front(), ' ');
}

// The editor starts with its main window alone; each window beside it is made as it first opens,
// for the character chosen by then.
TEST_F(WindowTest, OnlyTheMainWindowIsMadeAtStartTheOthersAsTheyFirstOpen)
{
    // The windows of their own, and in Game Mode the panels made inside the main window.
    auto made = [this] {
        QStringList names;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(top) == nullptr)
                names << top->objectName();
        }
        if (auto* frame = windows->Mainform.findChild<GameModeFrame*>()) {
            for (QWidget* panel :
                 frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                names << panel->objectName();
        }
        names.sort();
        return names.join(" ").toStdString();
    };
    Start();
    EXPECT_EQ(made(), "Mainform");
    ChooseCharacter("Juni");
    Click(Find<PictureBox>(windows->Mainform, "Button1"));
    EXPECT_EQ(made(), "FHeadsForm Mainform");
    ASSERT_EQ(windows->MadePickers().size(), 1U);
    EXPECT_TRUE(windows->MadePickers().front()->isVisible());
    EXPECT_EQ(windows->MadePickers().front()->PickerLogic().State().Page, 1);
    Find<QAction>(windows->Mainform, "About1")->trigger();
    Find<QAction>(windows->Mainform, "Backups")->trigger();
    EXPECT_EQ(made(), "AboutForm BackupsForm FHeadsForm Mainform");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, MenusHoldEveryItemInOrder)
{
    Start();
    QStringList captions;
    for (QAction* menu : windows->Mainform.menuBar()->actions()) {
        captions << QString(menu->text()).remove('&') + ":";
        for (QAction* item : menu->menu()->actions())
            captions << (item->isSeparator() ? "-" : item->text());
    }
    EXPECT_EQ(captions.join("|").toStdString(),
              "File:|Restore Original costumes|Start Nebulark|Install for Multiplayer|-|Backups…|"
              "Add to Steam…|Remove from Steam|-|Exit|"
              "Options:|Save to costumes|Save to a savegame|"
              "Character:|Trent|Juni|Orillion|Quintane|Sinclair|Tobias|-|Random look|Hold head|"
              "Hold body|"
              "Looks:|Export looks…|Import looks…|Copy look code|Copy look code of all characters|"
              "Paste look code|"
              "Help:|About");
    EXPECT_TRUE(Find<QAction>(windows->Mainform, "SaveToCostumes")->isChecked());
    EXPECT_FALSE(Find<QAction>(windows->Mainform, "SaveToaSave")->isChecked());
}

// With the toolkit loaded, the editor reads fontconfig's configuration ahead through the
// toolkit's own fontconfig (the editor links none of its own).
TEST_F(WindowTest, TheFontConfigurationIsReadAheadThroughTheToolkitsFontconfig)
{
    nb::FontConfigurationReader reader;
    EXPECT_TRUE(reader.Reads());
}

// Painted as it first shows, the main window hands none of its artwork to Qt's helper threads:
// starting them and handing the pieces over cost more than copying the pixels here.
TEST_F(WindowTest, TheFirstPaintStartsNoThread)
{
    const auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    const auto before = threads();
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Mainform));
    windows->Mainform.repaint();
    EXPECT_EQ(threads(), before);
}

// The pointing hand over the buttons and their labels, set once the window is first drawn.
TEST_F(WindowTest, ButtonsAndLabelsShowThePointingHandOnceTheWindowIsDrawn)
{
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Mainform));
    for (const char* name : {"Button1", "Button2", "Button4", "Image1", "HeadLabel", "BodyLabel",
                             "SaveLabel", "ExitLabel"}) {
        QWidget* widget = Find<QWidget>(windows->Mainform, name);
        EXPECT_TRUE(QTest::qWaitFor([widget] {
            return widget->cursor().shape() == Qt::PointingHandCursor;
        })) << name;
    }
    EXPECT_EQ(Find<QWidget>(windows->Mainform, "TitleLabel")->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowTest, AltAndTheFirstLetterOpenEachMenu)
{
    Start();
    windows->Mainform.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    const struct
    {
        Qt::Key key;
        const char* menu;
    } menus[] = {{Qt::Key_F, "FileMenu"},
                 {Qt::Key_O, "OptionsMenu"},
                 {Qt::Key_C, "CharacterMenu"},
                 {Qt::Key_L, "LooksMenu"},
                 {Qt::Key_H, "HelpMenu"}};
    for (const auto& m : menus) {
        auto* menu = Find<QMenu>(windows->Mainform, m.menu);
        QTest::keyClick(&windows->Mainform, m.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << m.menu;
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(menu, Qt::Key_Escape); // the second leaves the menu bar too
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000)) << m.menu;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->Mainform));
    }
}

// One line of its font, whole: it does not reach down over the Head button.
TEST_F(WindowTest, TitleIsOneLineHighAndFitsItsWidth)
{
    Start();
    auto* title = Find<ClickLabel>(windows->Mainform, "TitleLabel");
    const QFontMetrics metrics(title->font());
    EXPECT_EQ(title->geometry().topLeft(), QPoint(104, 32));
    EXPECT_EQ(title->width(), 237);
    EXPECT_GE(title->height(), metrics.ascent() + metrics.descent());
    EXPECT_LT(title->height(), 2 * metrics.lineSpacing());
    EXPECT_LE(metrics.horizontalAdvance(title->text()), 237);
    EXPECT_EQ(title->text(), "Nebulark  Character editor");
}

TEST_F(WindowTest, PickersAndAboutBelongToTheMainWindow)
{
    Start();
    for (QWidget* window : std::initializer_list<QWidget*>{
             &windows->HeadForm(), &windows->FHeadsForm(), &windows->BodyForm(),
             &windows->FBodyForm(), &windows->AboutForm()}) {
        const std::string name = window->objectName().toStdString();
        if (auto* picker = dynamic_cast<PickerForm*>(window))
            picker->Open();
        else
            windows->Mainform.About1Click();
        ExpectBesideMainWindow(*window, Qt::Tool);
        if (!InGameMode()) {
            EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint) << name;
        }
    }
}

TEST_F(WindowTest, SaveLabelSpansItsButtonWithCentredTextForEveryCharacter)
{
    Start();
    auto* save = Find<ClickLabel>(windows->Mainform, "SaveLabel");
    for (const char* caption : {"Trent", "Juni", "Orillion", "Quintane", "Sinclair", "Tobias"}) {
        ChooseCharacter(caption);
        EXPECT_EQ(save->geometry().left(), 64) << caption;
        EXPECT_EQ(save->geometry().right() + 1, 364) << caption;
        EXPECT_TRUE(save->alignment() & Qt::AlignHCenter) << caption;
        EXPECT_LE(save->fontMetrics().horizontalAdvance(save->text()), 300) << caption;
    }
    EXPECT_EQ(save->text(), "Save Tobias");
    ChooseCharacter("Quintane");
    EXPECT_EQ(save->text(), "Save Quintaine");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, LabelAndPictureBehindItOpenTheSamePicker)
{
    Start();
    for (const char* opener : {"HeadLabel", "Button1"}) {
        Click(Find(windows->Mainform, opener));
        EXPECT_TRUE(windows->HeadForm().isVisible()) << opener;
        windows->HeadForm().HideLabelClick();
    }
    for (const char* opener : {"BodyLabel", "Button2"}) {
        Click(Find(windows->Mainform, opener));
        EXPECT_TRUE(windows->BodyForm().isVisible()) << opener;
        windows->BodyForm().HideLabelClick();
    }
}

TEST_F(WindowTest, PickersFollowTheGenderOfTheCurrentCharacter)
{
    Start();
    ChooseCharacter("Juni");
    // One at a time: in Game Mode a picker's panel lies over the main window's buttons.
    Click(Find(windows->Mainform, "Button1"));
    EXPECT_TRUE(windows->FHeadsForm().isVisible());
    EXPECT_FALSE(windows->HeadForm().isVisible());
    windows->FHeadsForm().HideLabelClick();
    Click(Find(windows->Mainform, "Button2"));
    EXPECT_TRUE(windows->FBodyForm().isVisible());
    EXPECT_FALSE(windows->BodyForm().isVisible());
    windows->FBodyForm().HideLabelClick();

    ChooseCharacter("Trent");
    Click(Find(windows->Mainform, "HeadLabel"));
    EXPECT_TRUE(windows->HeadForm().isVisible());
    EXPECT_FALSE(windows->FHeadsForm().isVisible());
}

// The editor's own picture missing: Juni loads with her own parts, the head a placeholder, and
// one message names the picture, the first time only; no error box.
TEST_F(WindowTest, MissingCataloguePictureLoadsTheCharacterAndIsSaidOnce)
{
    const std::string juniHead = ReadCostume(program / "EditorCostumes.ini", "Juni").Head;
    std::filesystem::remove(program / "heads" / (juniHead + ".jpg"));
    Start();
    ChooseCharacter("Juni");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith("One of the editor's own pictures is missing"))
        << dialogs.messages.front().toStdString();
    EXPECT_TRUE(dialogs.messages.front().contains(QString::fromStdString(juniHead + ".jpg")));
    EXPECT_EQ(Find<ClickLabel>(windows->Mainform, "SaveLabel")->text(), "Save Juni");
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " " + juniHead);
    EXPECT_EQ(Find<PictureBox>(windows->Mainform, "HeadImage")->toolTip(),
              QString::fromStdString(juniHead));

    ChooseCharacter("Trent");
    ChooseCharacter("Juni");
    Click(Find(windows->Mainform, "HeadLabel"));
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(windows->FHeadsForm().isVisible());
}

TEST_F(WindowTest, AboutOpensWhereItFirstAppearedAndHides)
{
    Start();
    windows->Mainform.About1Click();
    ASSERT_TRUE(windows->AboutForm().isVisible());
    EXPECT_EQ(windows->AboutForm().size(), QSize(436, 255));
    // The project's version, as the package and the Windows programs carry it.
    EXPECT_EQ(Find<ClickLabel>(windows->AboutForm(), "VersionLabel")->text(),
              QString("Version ") + kVersion);
    const QPoint first = windows->AboutForm().pos();
    ExpectCentredOnMainWindow(windows->AboutForm());

    Click(Find(windows->AboutForm(), "OKLabel"));
    EXPECT_FALSE(windows->AboutForm().isVisible());
    // Game Mode's main window fills the screen.
    if (!InGameMode())
        windows->Mainform.move(windows->Mainform.pos() + QPoint(40, 30));
    windows->Mainform.About1Click();
    windows->Mainform.About1Click(); // already open: only brought to the front
    EXPECT_EQ(windows->AboutForm().pos(), first);
    Click(Find(windows->AboutForm(), "HideLabel"));
    EXPECT_FALSE(windows->AboutForm().isVisible());
}

} // namespace
} // namespace nb::ui::test
