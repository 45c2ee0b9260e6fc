#pragma once

#include "core/Picture.h"

#include <QPixmap>

namespace nb::ui {

// The decoded picture as a pixmap, which takes over its rows as they are: no copy, no conversion.
QPixmap ToPixmap(Picture picture);

// The same for a shared picture, which the pixmap holds on to: still no copy. Null: no pixmap.
QPixmap ToPixmap(SharedPicture picture);

} // namespace nb::ui
