#pragma once

#include <QPixmap>

namespace nb::ui {

// The Save button's plate with the mark of a choice not saved yet: its right indicator light
// lit amber instead of cyan. plate is the button artwork (345 x 105 logical pixels).
QPixmap WithUnsavedMark(const QPixmap& plate);

// Where the mark lies on the plate, in the button's logical pixels.
inline constexpr QPointF UnsavedMarkCentre{304, 52.5};

} // namespace nb::ui
