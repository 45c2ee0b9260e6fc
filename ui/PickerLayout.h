#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace nb {
struct Catalogue;
}

namespace nb::ui {

// The side of a head's place, in the pickers' slots and the main window's preview.
inline constexpr int HeadSide = 60;

// The pixels a head needs on each side to stay sharp in its place on the densest screen the
// desktop has now, so a window moved to that screen still has enough.
int HeadDecodeSize();

enum class Placement { CentredOnMainWindow, CentredOnDesktop };

// Where one slot's picture and caption sit.
struct SlotLayout
{
    QRect Picture;
    QPoint Caption;
};

// Everything that tells the four picker windows apart.
struct PickerLayout
{
    QString WindowName; // the window's object name, e.g. "HeadForm"
    QString ClassName;  // e.g. "THeadForm"
    const Catalogue* Parts;
    QSize ClientSize;
    Placement Place;
    QRect BackgroundPicture; // the artwork's area, drawn unscaled from its top left corner
    QString DesignPageLabel; // the page label before the picker fills it
    bool HasTitle;           // "Choose Your Head"
    QPoint Title;
    QPoint Previous;
    QPoint PageLabel;
    QPoint Next;
    QPoint Hide;
    std::vector<SlotLayout> Slots;
};

PickerLayout MaleHeadsLayout();
PickerLayout FemaleHeadsLayout();
PickerLayout MaleBodiesLayout();
PickerLayout FemaleBodiesLayout();

} // namespace nb::ui
