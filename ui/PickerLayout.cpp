/*
 * Supplies the measurements that set the four picker windows apart, and works out how large a head
 * must be decoded. Each layout function returns a fresh PickerLayout by value, whose Parts points
 * at a shared catalogue it does not own. The two head windows spell out their own rows, while the
 * two body windows share one helper. The order of Slots matters: PickerForm numbers them from 1 in
 * that order, and its arrow keys expect them row by row, left to right.
 */
#include "ui/PickerLayout.h"

#include "catalogue/Catalogues.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>

namespace nb::ui {

int HeadDecodeSize()
{
    // Starting at 1 keeps the result at 60 or more, even with no screen listed. A densest screen
    // of 1.5 gives 90.
    qreal ratio = 1;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    // A hair under, so that 60 x 1.1 gives 66 and not 67 from rounding.
    return static_cast<int>(std::ceil(HeadSide * ratio - 1e-6));
}

namespace {

// Ten heads in two rows of five, 60 x 60 each; each caption 5 pixels left of its picture and
// 56 below its top, except slot 4's, which the design put 2 left and 55 below.
std::vector<SlotLayout> HeadSlots(const std::array<int, 5>& columns, int topRow, int bottomRow)
{
    std::vector<SlotLayout> places;
    for (int row : {topRow, bottomRow}) {
        for (int column : columns) {
            // Tested before the slot is added, so three places present means this is the fourth,
            // in the top row. For the male heads its caption lands at (334, 119), while slot 3's
            // is at (235, 120).
            const bool slotFour = places.size() == 3;
            places.push_back(
                {.Picture = QRect(column, row, HeadSide, HeadSide),
                 .Caption = QPoint(column - (slotFour ? 2 : 5), row + (slotFour ? 55 : 56))});
        }
    }
    return places;
}

// Three bodies of 156 x 189 at top 44, captions 3 pixels right of the pictures at top 232.
std::vector<SlotLayout> BodySlots()
{
    std::vector<SlotLayout> places;
    // The pictures are 160 apart, leaving 4 pixels between them. Each ends at 44 + 189 = 233, so a
    // caption at 232 overlaps its last row of pixels.
    for (int left : {37, 197, 357})
        places.push_back({.Picture = QRect(left, 44, 156, 189), .Caption = QPoint(left + 3, 232)});
    return places;
}

// Keeps the address of parts, so the catalogue must outlive the layout. The artwork's area fills
// the whole window here, unlike in the head windows.
PickerLayout BodyLayout(QString windowName, QString className, const Catalogue& parts,
                        QSize clientSize, Placement place, QString designPageLabel)
{
    // Designated initialisers must follow the order in which PickerLayout declares its fields.
    return {.WindowName = std::move(windowName),
            .ClassName = std::move(className),
            .Parts = &parts,
            .ClientSize = clientSize,
            .Place = place,
            .BackgroundPicture = QRect(QPoint(0, 0), clientSize),
            .DesignPageLabel = std::move(designPageLabel),
            .HasTitle = false,
            .Title = {},
            .Previous = {27, 264},
            .PageLabel = {224, 264},
            .Next = {467, 264},
            .Hide = {520, 0},
            .Slots = BodySlots()};
}

} // namespace

// The artwork's area is 5 pixels narrower and 4 lower than the window, so the background pattern
// shows along the right and bottom edges.
PickerLayout MaleHeadsLayout()
{
    return {.WindowName = "HeadForm",
            .ClassName = "THeadForm",
            .Parts = &MaleHeads,
            .ClientSize = {558, 325},
            .Place = Placement::CentredOnMainWindow,
            .BackgroundPicture = {0, 0, 553, 321},
            .DesignPageLabel = "Heads Page 1 of 6",
            .HasTitle = true,
            .Title = {208, 24},
            .Previous = {27, 264},
            .PageLabel = {224, 264},
            .Next = {467, 264},
            .Hide = {520, 0},
            .Slots = HeadSlots({48, 144, 240, 336, 432}, 64, 176)};
}

// The title, page navigation and slots sit 8 pixels further left and 8 higher than in the male
// heads' window; the "X" keeps its place.
PickerLayout FemaleHeadsLayout()
{
    return {.WindowName = "FHeadsForm",
            .ClassName = "TFHeadsForm",
            .Parts = &FemaleHeads,
            .ClientSize = {556, 323},
            .Place = Placement::CentredOnMainWindow,
            .BackgroundPicture = {0, 0, 553, 321},
            .DesignPageLabel = "Heads Page 1 of 6",
            .HasTitle = true,
            .Title = {200, 16},
            .Previous = {19, 256},
            .PageLabel = {216, 256},
            .Next = {459, 256},
            .Hide = {520, 0},
            .Slots = HeadSlots({40, 136, 232, 328, 424}, 56, 168)};
}

// The one picker centred on the desktop, meaning the free area of the screen the main window is
// on.
PickerLayout MaleBodiesLayout()
{
    return BodyLayout("BodyForm", "TBodyForm", MaleBodies, {555, 319}, Placement::CentredOnDesktop,
                      "Body Page 1 of 16");
}

PickerLayout FemaleBodiesLayout()
{
    return BodyLayout("FBodyForm", "TFBodyForm", FemaleBodies, {553, 317},
                      Placement::CentredOnMainWindow, "Body Page 1 of 8");
}

} // namespace nb::ui
