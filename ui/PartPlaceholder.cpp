#include "ui/PartPlaceholder.h"

#include "ui/Theme.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace nb::ui {
namespace {

constexpr int LargestName = 16;
constexpr int SmallestText = 6;
constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// The largest font, down to the smallest that is still drawn, in which the text fits the area.
QFont FittingFont(const QString& text, const QRect& area, int largest, FontStyle style)
{
    QFont font = DisplayFont(largest, style);
    for (int height = largest; height > SmallestText; --height) {
        font.setPixelSize(height);
        const QRect needed = QFontMetrics(font).boundingRect(area, TextFlags, text);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
    }
    return font;
}

} // namespace

QPixmap PartPlaceholder(const QString& nickname, QSize size, qreal pixelRatio, const QString& note)
{
    QPixmap tile(size * pixelRatio);
    tile.setDevicePixelRatio(pixelRatio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(70, 170, 240), 1, Qt::DashLine));
    painter.setBrush(QColor(18, 26, 46, 225));
    painter.drawRoundedRect(frame, 3, 3);

    const int margin = std::max(2, std::min(size.width(), size.height()) / 16);
    QRect area(QPoint(0, 0), size);
    area.adjust(margin, margin, -margin, -margin);
    QRect noteArea;
    if (!note.isEmpty()) {
        noteArea = area;
        noteArea.setTop(area.top() + area.height() * 3 / 5);
        area.setBottom(noteArea.top() - 1);
    }
    // A break may follow each underscore: the zero-width space offers it and draws nothing.
    const QString name = QString(nickname).replace('_', QStringLiteral("_\u200B"));
    painter.setPen(QColor(220, 232, 248));
    painter.setFont(FittingFont(name, area, std::min(LargestName, area.height()), FontStyle::Bold));
    painter.drawText(area, TextFlags, name);
    if (!noteArea.isNull()) {
        painter.setPen(QColor(150, 170, 200));
        painter.setFont(FittingFont(note, noteArea, LargestName * 3 / 4, FontStyle::Regular));
        painter.drawText(noteArea, TextFlags, note);
    }
    return tile;
}

} // namespace nb::ui
