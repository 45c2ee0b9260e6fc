#include "ui/FocusRing.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace nb::ui {

void DrawFocusRing(QPainter& painter, const QRectF& area, qreal chamfer, int reach)
{
    const QPolygonF outline({{area.left() + chamfer, area.top()},
                             {area.right() - chamfer, area.top()},
                             {area.right(), area.top() + chamfer},
                             {area.right(), area.bottom() - chamfer},
                             {area.right() - chamfer, area.bottom()},
                             {area.left() + chamfer, area.bottom()},
                             {area.left(), area.bottom() - chamfer},
                             {area.left(), area.top() + chamfer}});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The glow: wide faint strokes under narrower brighter ones.
    for (int width = 2 * reach; width > 2; width -= 2) {
        const int alpha = 30 + 80 * (2 * reach - width) / std::max(1, 2 * reach - 4);
        painter.setPen(
            QPen(QColor(255, 190, 70, alpha), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(outline);
    }
    painter.setPen(QPen(QColor(255, 240, 190), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(outline);
    painter.restore();
}

} // namespace nb::ui
