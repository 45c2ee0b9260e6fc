#pragma once

#include "core/Picture.h"

#include <QPixmap>

namespace nb::ui {

// The decoded picture as a pixmap, which takes over its rows as they are: no copy, no conversion.
QPixmap ToPixmap(Picture picture);

} // namespace nb::ui
