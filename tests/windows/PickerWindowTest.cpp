#include "core/Picture.h"
#include "support/TestFiles.h"
#include "ui/PickerLayout.h"
#include "ui/PictureConversion.h"
#include "windows/WindowFixture.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

namespace nb::ui::test {
namespace {

// Returns null without recording a failure when no child has this name, unlike the fixture's Find.
// Click reports such a null, but a caller that dereferences the result directly must pass the name
// of an existing label.
ClickLabel* Navigation(PickerForm& picker, const char* name)
{
    return picker.findChild<ClickLabel*>(name);
}

TEST_F(WindowTest, NavigationWalkOverAWholeCatalogueAndBack)
{
    Start();
    PickerForm& picker = windows->HeadForm();
    picker.Open();
    ClickLabel* previous = Navigation(picker, "PreviousLabel");
    ClickLabel* next = Navigation(picker, "NextLabel");
    EXPECT_EQ(PageLabel(picker), "Heads Page 1 of 7");
    EXPECT_TRUE(previous->isHidden());
    EXPECT_FALSE(next->isHidden());

    for (int page = 2; page <= 7; ++page) {
        Click(next);
        EXPECT_EQ(PageLabel(picker), QString("Heads Page %1 of 7").arg(page));
        EXPECT_FALSE(previous->isHidden());
        EXPECT_EQ(next->isHidden(), page == 7);
    }
    for (int page = 6; page >= 1; --page) {
        Click(previous);
        EXPECT_EQ(PageLabel(picker), QString("Heads Page %1 of 7").arg(page));
        EXPECT_EQ(previous->isHidden(), page == 1);
        EXPECT_FALSE(next->isHidden());
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, PageLabelsOfEachPicker)
{
    Start();
    const struct
    {
        PickerForm* picker;
        const char* atCreation;
        const char* afterNext;
    } cases[] = {
        {&windows->HeadForm(), "Heads Page 1 of 7", "Heads Page 2 of 7"},
        {&windows->FHeadsForm(), "Heads Page 1 of 3", "Heads Page 2 of 3"},
        {&windows->BodyForm(), "Body Page 1 of 16", "Body Page 2 of 16"},
        {&windows->FBodyForm(), "Body Page 1 of 8", "Body Page 2 of 8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageLabel(*c.picker), c.atCreation);
        c.picker->NextLabelClick();
        EXPECT_EQ(PageLabel(*c.picker), c.afterNext);
    }
}

TEST_F(WindowTest, HiddenOnPageFiveAndReopenedShowsPageFiveWhereItWas)
{
    Start();
    Click(Find(windows->Mainform, "Button1"));
    PickerForm& picker = windows->HeadForm();
    ExpectPlacedOnMainWindow(picker);
    for (int i = 0; i < 4; ++i)
        Click(Navigation(picker, "NextLabel"));
    // A window of its own stays where the player moved it; a panel where it opened.
    if (!InGameMode())
        picker.move(picker.pos() + QPoint(25, -10));
    const QPoint movedTo = picker.pos();
    Click(Find(picker, "HideLabel"));
    EXPECT_FALSE(picker.isVisible());

    Click(Find(windows->Mainform, "HeadLabel"));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(PageLabel(picker), "Heads Page 5 of 7");
    EXPECT_EQ(picker.PickerLogic().State().Page, 5);
    EXPECT_EQ(picker.pos(), movedTo);
}

TEST_F(WindowTest, ChoosingASlotSetsThePartShowsItAndHidesThePicker)
{
    Start();
    auto* preview = Find<PictureBox>(windows->Mainform, "HeadImage");
    const qint64 before = preview->Pixmap().cacheKey();
    Click(Find(windows->Mainform, "Button1"));
    auto* slot7 = Find<PictureBox>(windows->HeadForm(), "HeadImage7");
    EXPECT_EQ(slot7->toolTip(), "br_sales_head_hat"); // bottom row, second from the left
    Click(slot7);
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " br_sales_head_hat");
    EXPECT_NE(preview->Pixmap().cacheKey(), before);
    EXPECT_FALSE(windows->HeadForm().isVisible());

    Click(Find(windows->Mainform, "Button2"));
    Click(Find(windows->BodyForm(), "BodyImage3"));
    EXPECT_EQ(windows->Mainform.GetEditor().State().BodyValue, " br_commtrader_body");
    EXPECT_FALSE(windows->BodyForm().isVisible());
}

TEST_F(WindowTest, SlotFourOfTheLastMaleHeadPageIsNone)
{
    Start();
    windows->HeadForm().Open();
    for (int i = 0; i < 6; ++i)
        windows->HeadForm().NextLabelClick();
    EXPECT_EQ(Find<ClickLabel>(windows->HeadForm(), "HeadLabel4")->text(), "none");
    Click(Find(windows->HeadForm(), "HeadImage4"));
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " none");
}

TEST_F(WindowTest, TitleAndPageLabelReactToNothing)
{
    Start();
    const std::string head = windows->Mainform.GetEditor().State().HeadValue;
    windows->HeadForm().Open();
    Click(Find(windows->HeadForm(), "TitleLabel"));
    Click(Find(windows->HeadForm(), "PageLabel"));
    EXPECT_TRUE(windows->HeadForm().isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, head);
    EXPECT_EQ(PageLabel(windows->HeadForm()), "Heads Page 1 of 7");
}

// Which slots of the page shown wear a frame, e.g. "7" or "" for none.
QString FramedSlots(PickerForm& picker)
{
    QStringList framed;
    // The pattern admits only numbered slot pictures. Removing the non-digits from the object name
    // leaves the slot number, so "HeadImage7" gives "7"; several framed slots would be joined by
    // commas.
    for (auto* picture :
         picker.findChildren<PictureBox*>(QRegularExpression("^(Head|Body)Image\\d+$"))) {
        if (picture->IsHighlighted())
            framed << picture->objectName().remove(QRegularExpression("\\D"));
    }
    return framed.join(",");
}

TEST_F(WindowTest, PickerFramesThePartTheCharacterWearsNow)
{
    Start();
    PickerForm& heads = windows->HeadForm();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(heads, "HeadImage7"));
    Click(Find(windows->Mainform, "HeadLabel"));
    EXPECT_EQ(FramedSlots(heads), "7");
    // The frame is drawn: a thin line of its colour on the picture's edge.
    auto* framed = Find<PictureBox>(heads, "HeadImage7");
    const QImage shown = framed->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 30), QColor(70, 170, 240));
    EXPECT_EQ(shown.pixelColor(30, 59), QColor(70, 170, 240));

    Click(Find(heads, "NextLabel"));
    EXPECT_EQ(FramedSlots(heads), ""); // worn, but not on this page
    Click(Find(heads, "PreviousLabel"));
    EXPECT_EQ(FramedSlots(heads), "7");

    // Another character's head moves the frame while the picker is open.
    const std::vector<std::string>& names = heads.PickerLogic().State().SlotNames;
    dialogs.unsavedAnswer = UnsavedAnswer::Discard; // Trent's new head is not saved
    ChooseCharacter("Tobias");
    const std::string worn = windows->Mainform.GetEditor().State().HeadValue.substr(1);
    const auto at = std::find(names.begin(), names.end(), worn);
    EXPECT_EQ(FramedSlots(heads),
              at == names.end() ? QString() : QString::number(at - names.begin() + 1));
    EXPECT_NE(worn, names[6]);

    // Closed first: in Game Mode its panel lies over the main window's buttons.
    heads.HideLabelClick();
    Click(Find(windows->Mainform, "Button2"));
    Click(Find(windows->BodyForm(), "BodyLabel2"));
    Click(Find(windows->Mainform, "BodyLabel"));
    EXPECT_EQ(FramedSlots(windows->BodyForm()), "2");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, MissingSlotPictureStopsTheFillAndThePickerStaysUsable)
{
    std::filesystem::remove(program / "heads" / "ge_male4_head.jpg"); // page 2, slot 2
    Start();
    PickerForm& picker = windows->HeadForm();
    picker.Open();
    picker.NextLabelClick();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.front().contains("ge_male4_head.jpg"));
    EXPECT_EQ(PageLabel(picker), "Heads Page 2 of 7");
    EXPECT_EQ(Find<ClickLabel>(picker, "HeadLabel1")->text(), "ge_male3");
    EXPECT_EQ(Find<ClickLabel>(picker, "HeadLabel2")->text(), "br_bartender"); // page 1's
    EXPECT_TRUE(picker.isVisible());

    picker.NextLabelClick();
    EXPECT_EQ(PageLabel(picker), "Heads Page 3 of 7");
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(WindowTest, EveryCaptionOfEveryPageIsReadableInItsColumn)
{
    Start();
    for (PickerForm* picker : {static_cast<PickerForm*>(&windows->HeadForm()),
                               static_cast<PickerForm*>(&windows->FHeadsForm()),
                               static_cast<PickerForm*>(&windows->BodyForm()),
                               static_cast<PickerForm*>(&windows->FBodyForm())}) {
        const int pages = picker->PickerLogic().State().PageCount;
        for (int page = 1; page <= pages; ++page) {
            for (ClickLabel* caption :
                 picker->findChildren<ClickLabel*>(QRegularExpression("^(Head|Body)Label\\d+$"))) {
                EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                          caption->width())
                    << caption->text().toStdString();
                EXPECT_GE(caption->font().pixelSize(), 8);
            }
            picker->NextLabelClick();
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A page turn repaints only what changed, piece by piece over the artwork; the window then shows
// exactly what painting it whole shows.
TEST_F(WindowTest, PageTurnLeavesTheWindowAsAWholePaintShowsIt)
{
    Start();
    for (PickerForm* picker : {static_cast<PickerForm*>(&windows->HeadForm()),
                               static_cast<PickerForm*>(&windows->BodyForm())}) {
        picker->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        for (const char* label : {"NextLabel", "NextLabel", "PreviousLabel"}) {
            Click(Navigation(*picker, label));
            QCoreApplication::processEvents();
            // What the screen shows of it: its window, or in Game Mode its panel's place in the
            // main window.
            const QRect at(picker->mapTo(picker->window(), QPoint(0, 0)), picker->size());
            const QImage shown =
                picker->screen()
                    ->grabWindow(picker->window()->winId(), at.x(), at.y(), at.width(), at.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            const QImage whole = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), whole.size());
            EXPECT_TRUE(shown == whole) << picker->objectName().toStdString() << " after " << label;
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The most a slot's drawing may differ from its picture's pixels in any channel.
int LargestDifference(const QImage& a, const QImage& b)
{
    // Compares channel by channel and keeps the maximum: (10, 20, 30) against (12, 20, 25) gives
    // 5. Image b must be at least as large as a, because a's size sets the loops; the caller
    // asserts equal sizes first.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// Heads are decoded with as many pixels as their 60 x 60 place has on the screen: 60 at ratio 1,
// 120 at ratio 2 (this test runs again with QT_SCALE_FACTOR=2), and drawn one picture pixel to
// one screen pixel. Bodies keep their natural size.
TEST_F(WindowTest, HeadsAreDecodedForTheScreensPixelRatio)
{
    Start();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QByteArray asked = qgetenv("NB_TEST_SCREEN_RATIO");
    if (!asked.isEmpty()) {
        ASSERT_EQ(ratio, asked.toDouble()) << "the screen did not take the ratio asked for";
    }
    const int side = qRound(60 * ratio);
    EXPECT_EQ(HeadDecodeSize(), side);

    auto* preview = Find<PictureBox>(windows->Mainform, "HeadImage");
    EXPECT_EQ(preview->Pixmap().size(), QSize(side, side));
    EXPECT_EQ(Find<PictureBox>(windows->Mainform, "BodyImage")->Pixmap().size(), QSize(160, 375));

    PickerForm& picker = windows->HeadForm();
    picker.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    for (const char* turn : {"", "NextLabel", "PreviousLabel"}) {
        if (*turn != '\0')
            Click(Navigation(picker, turn));
        for (int slot = 1; slot <= 10; ++slot) {
            const QString name = QString("HeadImage%1").arg(slot);
            SCOPED_TRACE(name.toStdString() + " after '" + turn + "'");
            auto* box = Find<PictureBox>(picker, name.toLatin1().constData());
            if (box->Pixmap().isNull() || box->IsRingShown())
                continue; // slot 4 of a page may be empty; the keyboard's ring covers a picture
            ASSERT_EQ(box->Pixmap().size(), QSize(side, side));
            const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), QSize(side, side));
            EXPECT_LE(LargestDifference(shown, box->Pixmap().toImage()), 2);
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A transparent picture leaves out the colour of its bottom-left pixel.
TEST(PictureBox, TransparentPictureMasksTheBottomLeftColour)
{
    QWidget parent;
    parent.resize(4, 2);
    PictureBox box("Box", {0, 0, 4, 2}, PictureBox::Fit::Stretch, PictureBox::Backdrop::Keyed,
                   &parent);
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    box.SetPixmap(QPixmap::fromImage(image));
    const QImage shown = box.Pixmap().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(3, 1)), 0);
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(Qt::blue));
}

// A large picture is drawn piece by piece where a repaint asks: each piece from the same place
// in the picture, nothing outside the pieces.
TEST(PictureBox, PaintsEachPieceOfARepaintFromItsPlaceInThePicture)
{
    QImage picture(300, 280, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 100 + 50));
    }
    const QRegion region =
        QRegion(10, 10, 50, 40) + QRegion(100, 10, 60, 40) + QRegion(30, 200, 250, 20);
    for (const auto fit : {PictureBox::Fit::NaturalSize, PictureBox::Fit::Stretch}) {
        QWidget parent;
        parent.resize(picture.size());
        PictureBox box("Box", picture.rect(), fit, PictureBox::Backdrop::Opaque, &parent);
        box.SetPixmap(QPixmap::fromImage(picture));
        QImage shown(picture.size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        // The region's top left corner lands on the offset given.
        box.render(&shown, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb expected =
                    region.contains(QPoint(x, y)) ? picture.pixel(x, y) : QColor(Qt::black).rgb();
                wrong += shown.pixel(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << (fit == PictureBox::Fit::Stretch ? "stretched" : "natural size");
    }
}

// One case for the 20 x 10 box that the test creates. Name also becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores only.
struct Coverage
{
    const char* Name;
    PictureBox::Fit Fit;
    QSize PictureSize;
    bool Clear; // the picture has see-through pixels
};

class PictureBoxCoverage : public testing::TestWithParam<Coverage>
{
};

// What a picture leaves uncovered or lets through shows the window behind it; what it covers
// shows the picture. (A picture that covers its component spares the repaint below it.)
TEST_P(PictureBoxCoverage, WhatThePictureDoesNotCoverShowsWhatIsBehind)
{
    const Coverage& c = GetParam();
    QWidget parent;
    parent.resize(40, 30);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::red);
    parent.setPalette(palette);
    PictureBox box("Box", {5, 5, 20, 10}, c.Fit, PictureBox::Backdrop::Opaque, &parent);
    QImage picture(c.PictureSize, c.Clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.fill(Qt::blue);
    if (c.Clear)
        picture.setPixelColor(0, 0, Qt::transparent);
    box.SetPixmap(QPixmap::fromImage(picture));

    // As the window shows it on screen: its repaint leaves out what opaque children cover.
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    box.update();
    QCoreApplication::processEvents();
    const QImage shown = parent.screen()->grabWindow(parent.winId()).toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red)) << c.Name; // beside the box
    const bool covered = c.Fit == PictureBox::Fit::Stretch ||
                         (c.PictureSize.width() >= 20 && c.PictureSize.height() >= 10);
    EXPECT_EQ(shown.pixelColor(24, 14), covered ? QColor(Qt::blue) : QColor(Qt::red))
        << c.Name; // the box's far corner
    EXPECT_EQ(shown.pixelColor(6, 6), QColor(Qt::blue)) << c.Name;
    if (c.Clear && c.Fit == PictureBox::Fit::NaturalSize) {
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red)) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBoxCoverage,
    testing::Values(Coverage{"StretchedOpaque", PictureBox::Fit::Stretch, {8, 4}, false},
                    Coverage{"NaturalOpaqueLarger", PictureBox::Fit::NaturalSize, {30, 20}, false},
                    Coverage{"NaturalOpaqueSmaller", PictureBox::Fit::NaturalSize, {10, 20}, false},
                    Coverage{"NaturalClear", PictureBox::Fit::NaturalSize, {30, 20}, true}),
    [](const testing::TestParamInfo<Coverage>& param) { return std::string(param.param.Name); });

// The pixmap takes the decoded rows over as they are: same colours, and they stay after the
// picture is gone.
TEST(PictureConversion, PixmapShowsTheDecodedColoursAfterThePictureIsGone)
{
    QPixmap pixmap;
    {
        // The picture lives only inside this block, so the checks afterwards read a pixmap whose
        // source no longer exists.
        Picture picture = DecodeJpeg(nb::test::MakeJpeg(16, 8, {10, 200, 90}), "test.jpg");
        pixmap = ToPixmap(std::move(picture));
    }
    ASSERT_EQ(pixmap.size(), QSize(16, 8));
    EXPECT_FALSE(pixmap.hasAlphaChannel());
    const QImage image = pixmap.toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(15, 7)}) {
        const QColor colour = image.pixelColor(at);
        EXPECT_EQ(colour.alpha(), 255);
        // JPEG is lossy, so each channel may differ slightly from the colour encoded.
        EXPECT_NEAR(colour.red(), 10, 3);
        EXPECT_NEAR(colour.green(), 200, 3);
        EXPECT_NEAR(colour.blue(), 90, 3);
    }
    // An empty picture gives a null pixmap.
    EXPECT_TRUE(ToPixmap(Picture()).isNull());
}

} // namespace
} // namespace nb::ui::test
