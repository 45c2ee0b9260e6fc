#include "ui/FrameOverlay.h"

#include "ui/AccessibleWindow.h"

#include <QPainter>

namespace nb::ui {

FrameOverlay::FrameOverlay(QWidget* window) : QWidget(window)
{
    setObjectName("FrameOverlay");
    setGeometry(window->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    HideFromAssistiveTechnology(*this);
    raise();
}

void FrameOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(90, 170, 240, 200), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace nb::ui
