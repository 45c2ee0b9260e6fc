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

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_fit == Fit::Stretch) {
        painter.drawPixmap(rect(), m_pixmap);
    } else {
        // One picture pixel to one logical pixel, clipped to the component.
        const QSizeF natural = m_pixmap.size() / m_pixmap.devicePixelRatio();
        painter.drawPixmap(QRectF(QPointF(0, 0), natural), m_pixmap, QRectF(m_pixmap.rect()));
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
