#pragma once

#include <QIcon>
#include <QStyle>

namespace nb::ui {

// The style's standard icon, read from its files only when it is first drawn or measured,
// rather than when it is asked for. Reading one has Qt load every picture format plugin to find
// the files' reader; the menu bar asks for its overflow button's icon as it is made, though
// that button shows only in a window too narrow for the menus. Not null: for icons the style
// is known to have.
QIcon DeferredStandardIcon(const QStyle& style, QStyle::StandardPixmap which);

} // namespace nb::ui
