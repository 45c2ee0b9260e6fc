#include "ui/UnsavedMark.h"

#include <QPainter>
#include <QRadialGradient>

namespace nb::ui {

QPixmap WithUnsavedMark(const QPixmap& plate)
{
    QPixmap marked = plate;
    QPainter painter(&marked);
    painter.setRenderHint(QPainter::Antialiasing);
    // The plate may be drawn larger or smaller than the button; the mark keeps its place.
    const QSizeF size = plate.deviceIndependentSize();
    painter.scale(size.width() / 345.0, size.height() / 105.0);
    QRadialGradient glow(UnsavedMarkCentre, 9);
    glow.setColorAt(0.0, QColor(255, 236, 170));
    glow.setColorAt(0.45, QColor(255, 176, 40));
    glow.setColorAt(1.0, QColor(255, 140, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(UnsavedMarkCentre, 9, 9);
    return marked;
}

} // namespace nb::ui
