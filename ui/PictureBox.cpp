#include "ui/PictureBox.h"

#include <QImage>
#include <QPainter>

namespace nb::ui {

PictureBox::PictureBox(const QString& objectName, QRect geometry, Fit fit, bool transparent,
                       QWidget* parent)
    : QWidget(parent), m_fit(fit), m_transparent(transparent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureBox::SetPixmap(const QPixmap& pixmap)
{
    if (!m_transparent || pixmap.isNull()) {
        m_pixmap = pixmap;
        update();
        return;
    }
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    m_pixmap = QPixmap::fromImage(image);
    update();
}

void PictureBox::SetHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pixmap.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_fit == Fit::Stretch) {
            painter.drawPixmap(rect(), m_pixmap);
        } else {
            // One picture pixel to one logical pixel, clipped to the component.
            const QSizeF natural = m_pixmap.size() / m_pixmap.devicePixelRatio();
            painter.drawPixmap(QRectF(QPointF(0, 0), natural), m_pixmap, QRectF(m_pixmap.rect()));
        }
    }
    if (m_highlighted) {
        constexpr int Thickness = 2;
        painter.setPen(
            QPen(QColor(70, 170, 240), Thickness, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const int inset = Thickness / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(*event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(*event, rect()))
        emit clicked();
}

} // namespace nb::ui
