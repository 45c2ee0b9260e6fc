// Game Mode: how it is switched on, the main window full screen at a whole scale, and every
// other window and box a panel inside it, checked in the pictures the windows draw.
#include "core/EditorError.h"
#include "core/LookText.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"
#include "ui/Dialogs.h"
#include "ui/GameModeFrame.h"
#include "ui/Guard.h"
#include "windows/WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace nb::ui::test {
namespace {

using nb::test::ScopedEnvironmentVariable;

TEST(GameModeSwitch, SteamsCompositorSaysSoInTheEnvironment)
{
    const struct
    {
        std::optional<std::string> desktop;
        std::optional<std::string> waylandDisplay;
        bool gameMode;
    } cases[] = {
        {std::nullopt, std::nullopt, false},
        {"KDE", std::nullopt, false},
        {"", "", false},
        {"gamescope", std::nullopt, true},
        {"GameScope", std::nullopt, true},
        // A list of desktops, as the XDG rules allow.
        {"KDE:gamescope", std::nullopt, true},
        {"gamescope-session", std::nullopt, false},
        {std::nullopt, "gamescope-0", true},
        {"KDE", "gamescope-0", true},
    };
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", c.desktop);
        const ScopedEnvironmentVariable display("GAMESCOPE_WAYLAND_DISPLAY", c.waylandDisplay);
        EXPECT_EQ(RunsUnderGameCompositor(), c.gameMode)
            << c.desktop.value_or("(unset)") << " " << c.waylandDisplay.value_or("(unset)");
    }
}

TEST(GameModeScale, TheLargestWholeFactorThatFitsTheScreen)
{
    const struct
    {
        QSize screen;
        int factor;
    } cases[] = {
        {{1280, 800}, 1},  {{1920, 1080}, 1}, {{2560, 1440}, 2}, {{2560, 1600}, 2},
        {{3840, 2160}, 3}, {{5120, 2880}, 5}, {{1292, 1122}, 2}, {{1291, 1122}, 1},
        {{640, 480}, 1}, // smaller than the window: never below 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeScaleFactor(c.screen, {646, 561}), c.factor)
            << c.screen.width() << "x" << c.screen.height();
}

// The height of the text a picture shows: the tallest run of rows with ink (a pixel not fully
// transparent), that is its tallest line from the top of its highest letter to the bottom of its
// lowest.
int InkHeight(const QImage& picture)
{
    int tallest = 0;
    int run = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qAlpha(picture.pixel(x, y)) > 40;
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// A label's text as the label draws it, on its own: without the background of the window below.
QImage LabelPicture(QLabel& label)
{
    QImage picture(label.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// The same label's text drawn at the smallest size Game Mode allows, for comparison: the same
// words, lines and font family give the same letters, so a text at least that size has at least
// that much ink.
int InkHeightAtSmallestSize(const QLabel& label)
{
    QLabel reference;
    QFont font = label.font();
    font.setPixelSize(GameModeSmallestText);
    reference.setFont(font);
    reference.setTextFormat(label.textFormat());
    reference.setWordWrap(label.wordWrap());
    reference.setText(label.text());
    if (label.wordWrap())
        reference.setFixedWidth(label.width());
    reference.adjustSize();
    return InkHeight(LabelPicture(reference));
}

class GameModeTest : public WindowTest
{
protected:
    GameModeTest() { InstallGame(winePrefix, game); }

    GameModeFrame& Frame()
    {
        auto* frame = windows->Mainform.findChild<GameModeFrame*>();
        EXPECT_NE(frame, nullptr);
        return *frame;
    }

    // window is shown as a panel: inside the main window's frame, over a backdrop, centred (a
    // picker beside the character), and as large as a 1280 x 800 screen at most.
    void ExpectPanel(QWidget& window)
    {
        const std::string name = window.objectName().toStdString();
        ASSERT_TRUE(window.isVisible()) << name;
        EXPECT_FALSE(window.isWindow()) << name;
        EXPECT_EQ(window.parentWidget(), &Frame()) << name;
        EXPECT_TRUE(Frame().isVisible()) << name;
        const QRect shown(window.mapTo(&windows->Mainform, QPoint(0, 0)), window.size());
        EXPECT_TRUE(windows->Mainform.rect().contains(shown)) << name;
        EXPECT_LE(shown.width(), 1280) << name;
        EXPECT_LE(shown.height(), 800) << name;
        ExpectPlacedOnMainWindow(window);
    }

    // Every text in window is drawn at least as tall as at 12 pixels: each label measured in
    // its picture, and the texts the style draws (buttons, lists, boxes) by their font.
    void ExpectLegibleText(QWidget& window)
    {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const int height = InkHeight(LabelPicture(*label));
            const int smallest = InkHeightAtSmallestSize(*label);
            EXPECT_GE(height, smallest)
                << window.objectName().toStdString() << " " << label->objectName().toStdString()
                << " \"" << label->text().toStdString() << "\": " << height << " pixels of ink, "
                << smallest << " at " << GameModeSmallestText << " pixels";
        }
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->isVisible() && qobject_cast<QLabel*>(widget) == nullptr) {
                EXPECT_GE(QFontInfo(widget->font()).pixelSize(), GameModeSmallestText)
                    << widget->metaObject()->className() << " "
                    << widget->objectName().toStdString();
            }
        }
    }

    // What the main window shows at a point now.
    QColor Shown(QPoint point)
    {
        return windows->Mainform.grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
    }

    // The visible message box inside the main window, or null.
    QMessageBox* ShownBox()
    {
        for (QMessageBox* box : windows->Mainform.findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Answers the next box through the panel, once it shows: answer gets the box shown.
    void WhenABoxShows(std::function<void(QMessageBox&)> answer)
    {
        QTimer::singleShot(0, &windows->Mainform, [this, answer = std::move(answer)] {
            QMessageBox* box = ShownBox();
            ASSERT_NE(box, nullptr) << "no box shows";
            answer(*box);
        });
    }

    QAbstractButton* ButtonOf(QMessageBox& box, const QString& text)
    {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text().remove('&') == text)
                return button;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    std::filesystem::path game = program / "game";
};

TEST_F(GameModeTest, TheMainWindowFillsTheScreenScaledByAWholeFactorWithItsLayoutKept)
{
    Start(true);
    TMainform& main = windows->Mainform;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(main.isFullScreen());
    EXPECT_EQ(main.geometry(), main.screen()->geometry());
    // Drawn by a whole factor, the largest at which the window fits the screen.
    const qreal ratio = main.devicePixelRatioF();
    EXPECT_EQ(ratio, static_cast<int>(ratio));
    EXPECT_EQ(static_cast<int>(ratio),
              WholeScaleFactor(main.screen()->geometry().size() * static_cast<int>(ratio),
                               GameModeContentSize));
    // The window's own content at its size, centred, the menu bar just above the client.
    QWidget* client = main.centralWidget();
    EXPECT_EQ(client->size(), QSize(646, 521));
    const QRect content = client->geometry().united(main.menuBar()->geometry());
    EXPECT_EQ(main.menuBar()->geometry().bottom() + 1, client->geometry().top());
    EXPECT_EQ(main.menuBar()->width(), client->width());
    EXPECT_LE(std::abs((content.center() - main.rect().center()).x()), 1);
    EXPECT_LE(std::abs((content.center() - main.rect().center()).y()), 1);
    EXPECT_LE(content.height(), GameModeContentSize.height());
    EXPECT_EQ(Find(main, "TitleLabel")->geometry().topLeft(), QPoint(104, 32));
    // The Head button lies where the design put it in the client, and a click there opens the
    // picker.
    EXPECT_EQ(Find(main, "Button1")->geometry(), QRect(48, 64, 345, 105));
    ClickAt(client, QPoint(48 + 172, 64 + 52));
    EXPECT_TRUE(windows->HeadForm().isVisible());
}

TEST_F(GameModeTest, EveryWindowAndBoxIsAPanelWithin1280x800WithLegibleText)
{
    // Juni wears a mod's head with a long name, which her picker offers on its last page.
    std::string costumes = nb::test::ReadBytes(program / "EditorCostumes.ini");
    costumes.replace(costumes.find("pl_female2_head"), 15, "juni_starfall_nebula_mod_head");
    nb::test::WriteBytes(program / "EditorCostumes.ini", costumes);
    MessageBoxDialogs boxes;
    Start(true, boxes);
    TMainform& main = windows->Mainform;
    const QPoint corner(2, main.height() - 3);
    const QColor undimmed = Shown(corner);
    const QPoint character = CharacterInMainWindow().center();
    const QColor characterShown = Shown(character);
    EXPECT_FALSE(Frame().isVisible());

    for (PickerForm* picker : {static_cast<PickerForm*>(&windows->HeadForm()),
                               static_cast<PickerForm*>(&windows->FHeadsForm()),
                               static_cast<PickerForm*>(&windows->BodyForm()),
                               static_cast<PickerForm*>(&windows->FBodyForm())}) {
        picker->Open();
        ExpectPanel(*picker);
        // Dimmed behind, but for the character beside the panel, which shows the parts tried on.
        EXPECT_LT(Shown(corner).value(), undimmed.value());
        if (!QRect(picker->mapTo(&main, QPoint(0, 0)), picker->size())
                 .intersects(CharacterInMainWindow())) {
            EXPECT_EQ(Shown(character), characterShown);
        }
        ExpectLegibleText(*picker);
        QTest::keyClick(WindowOf(*picker), Qt::Key_End);
        ExpectLegibleText(*picker);
        picker->HideLabelClick();
        EXPECT_FALSE(Frame().isVisible());
    }
    EXPECT_EQ(Shown(corner), undimmed);

    main.About1Click();
    ExpectPanel(windows->AboutForm());
    ExpectLegibleText(windows->AboutForm());
    Click(Find(windows->AboutForm(), "OKLabel"));

    // Backups to list: a Save keeps the game's file first.
    Click(Find(main, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    WhenABoxShows([this](QMessageBox& done) {
        ExpectPanel(done);
        ExpectLegibleText(done);
        EXPECT_TRUE(done.text().startsWith("Done: Trent Saved successfully!"));
        Click(ButtonOf(done, "OK"));
    });
    Click(Find(main, "SaveLabel"));
    EXPECT_EQ(ShownBox(), nullptr);
    main.BackupsClick();
    ExpectPanel(windows->BackupsForm());
    ExpectLegibleText(windows->BackupsForm());
    Click(Find(windows->BackupsForm(), "CloseButton"));

    const auto lookFile = program / "one.nblook";
    nb::test::WriteBytes(lookFile, LookFileText({{"Trent", "ge_male2_head", "pl_trent_body"},
                                                 {"Juni", "br_karina_head_gen", "pl_juni_body"}}));
    main.OpenLookFile(lookFile);
    ExpectPanel(windows->LookPreviewForm());
    ExpectLegibleText(windows->LookPreviewForm());
    Click(Find(windows->LookPreviewForm(), "CancelButton"));
    EXPECT_FALSE(Frame().isVisible());
}

// A question still returns its answer to the command that asked: Discard lets the character
// change, Esc (Cancel) keeps it; the keyboard goes into the box and back where it was.
TEST_F(GameModeTest, AQuestionIsAnsweredThroughItsPanel)
{
    MessageBoxDialogs boxes;
    Start(true, boxes);
    TMainform& main = windows->Mainform;
    main.activateWindow();
    ASSERT_TRUE(HasKeyboard(main));
    Click(Find(main, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    const std::string chosen = main.GetEditor().State().HeadValue;
    auto* bodyButton = Find(main, "Button2");
    bodyButton->setFocus(Qt::TabFocusReason);

    bool asked = false;
    WhenABoxShows([&](QMessageBox& question) {
        asked = true;
        ExpectPanel(question);
        EXPECT_TRUE(question.text().contains("The head chosen for Trent is not saved yet."))
            << question.text().toStdString();
        // Its default button has the keyboard, and Tab goes round the box's buttons alone.
        EXPECT_EQ(QApplication::focusWidget(), ButtonOf(question, "Save Trent"));
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(WindowOf(question), Qt::Key_Tab);
            visited << qobject_cast<QAbstractButton*>(QApplication::focusWidget())->text();
        }
        visited.sort();
        EXPECT_EQ(visited, QStringList({"Cancel", "Discard", "Save Trent"}));
        QTest::keyClick(WindowOf(question), Qt::Key_Escape);
    });
    ChooseCharacter("Juni");
    EXPECT_TRUE(asked);
    EXPECT_EQ(main.GetEditor().State().CharacterName, "Trent");
    EXPECT_EQ(main.GetEditor().State().HeadValue, chosen);
    EXPECT_EQ(QApplication::focusWidget(), bodyButton);
    EXPECT_EQ(ShownBox(), nullptr);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(std::filesystem::exists(game / "DATA" / "CHARACTERS" / "costumes.ini"));

    asked = false;
    WhenABoxShows([&](QMessageBox& question) {
        asked = true;
        Click(ButtonOf(question, "Discard"));
    });
    ChooseCharacter("Juni");
    EXPECT_TRUE(asked);
    EXPECT_EQ(main.GetEditor().State().CharacterName, "Juni");
    EXPECT_FALSE(std::filesystem::exists(game / "DATA" / "CHARACTERS" / "costumes.ini"));
}

// A box a picker's command shows (its error) lies over the picker, which gets the keyboard back
// when the box is answered; the main window rests while the box asks, not behind the picker.
TEST_F(GameModeTest, ABoxOverAPickerGivesTheKeyboardBackToThePicker)
{
    MessageBoxDialogs boxes;
    Start(true, boxes);
    TMainform& main = windows->Mainform;
    main.activateWindow();
    PickerForm& picker = windows->HeadForm();
    Click(Find(main, "Button1"));
    ASSERT_TRUE(HasKeyboard(picker));

    bool shown = false;
    WhenABoxShows([&](QMessageBox& error) {
        shown = true;
        ExpectPanel(error);
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(error.text(), "Cannot open file \"heads/x.jpg\".");
        EXPECT_TRUE(error.isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(main.menuBar()->isEnabled());
        QTest::keyClick(WindowOf(error), Qt::Key_Return);
    });
    Guarded(boxes, &picker, [] { throw EditorError("Cannot open file \"heads/x.jpg\"."); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(ShownBox(), nullptr);
    EXPECT_TRUE(HasKeyboard(picker));
    EXPECT_TRUE(main.menuBar()->isEnabled());
    QTest::keyClick(WindowOf(picker), Qt::Key_Escape);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_TRUE(HasKeyboard(main));
}

// A picker takes the keyboard as it opens and gives it back as it closes, the focus ring
// included; what lies behind it takes no clicks meanwhile, but its shortcuts reach it from the
// picker, as from a picker's window on the desktop.
TEST_F(GameModeTest, TheKeyboardGoesIntoAPanelAndBack)
{
    Start(true);
    TMainform& main = windows->Mainform;
    main.activateWindow();
    ASSERT_TRUE(HasKeyboard(main));
    QTest::keyClick(WindowOf(main), Qt::Key_Tab);
    QTest::keyClick(WindowOf(main), Qt::Key_Tab);
    auto* bodyButton = Find<PictureBox>(main, "Button2");
    ASSERT_TRUE(bodyButton->hasFocus());
    const QImage ringed = bodyButton->grab().toImage();
    QTest::keyClick(WindowOf(main), Qt::Key_Return);

    PickerForm& picker = windows->BodyForm();
    ExpectPanel(picker);
    ASSERT_TRUE(HasKeyboard(picker));
    // Tab stays in the picker; a click on the Exit button's edge the panel leaves uncovered does
    // nothing.
    QTest::keyClick(WindowOf(picker), Qt::Key_Tab);
    EXPECT_TRUE(HasKeyboard(picker));
    QWidget* exit = Find(main, "Image1");
    const QPoint exitEdge = exit->mapTo(&main, QPoint(exit->width() / 2, exit->height() - 12));
    ASSERT_FALSE(QRect(picker.mapTo(&main, QPoint(0, 0)), picker.size()).contains(exitEdge));
    QTest::mouseClick(WindowOf(main), Qt::LeftButton, {}, exitEdge);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    // The keys move the highlight, as in a window of its own; Ctrl+S saves and the picker stays.
    QTest::keyClick(WindowOf(picker), Qt::Key_Right);
    EXPECT_EQ(picker.HighlightedSlot(), 2);
    QTest::keyClick(WindowOf(picker), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(HasKeyboard(picker));
    QTest::keyClick(WindowOf(picker), Qt::Key_Escape);

    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(HasKeyboard(main));
    EXPECT_TRUE(bodyButton->hasFocus());
    EXPECT_EQ(bodyButton->grab().toImage(), ringed) << "the focus ring is gone";
    EXPECT_TRUE(main.menuBar()->isEnabled());
    QTest::keyClick(WindowOf(main), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages.size(), 2);
}

} // namespace
} // namespace nb::ui::test
