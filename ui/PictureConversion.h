#pragma once

#include "core/Picture.h"

#include <QPixmap>

namespace nb::ui {

// The decoded picture as a pixmap; the RGB rows are read in place, not copied twice.
QPixmap ToPixmap(const Picture& picture);

} // namespace nb::ui
