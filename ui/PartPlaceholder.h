#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace nb::ui {

// What stands in for a part the editor has no picture of (a mod's, a friend's, one whose
// picture is missing), wherever parts are shown: a dark tile of `size` logical pixels, drawn
// for the pixel ratio given, with a dashed frame and the part's name, broken after its
// underscores and made as small as it must be to fit. A note, when given, goes under the name
// in smaller letters.
QPixmap PartPlaceholder(const QString& nickname, QSize size, qreal pixelRatio,
                        const QString& note = {});

} // namespace nb::ui
