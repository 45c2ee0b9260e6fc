#include "ui/ClickLabel.h"

#include <QMouseEvent>

namespace nb::ui {

ClickLabel::ClickLabel(const QString& objectName, const QString& text, QPoint position,
                       const QFont& font, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    move(position);
    SetCaption(text);
}

void ClickLabel::SetCaption(const QString& text, int width)
{
    setText(text);
    if (width > 0)
        m_width = width;
    if (m_width > 0) {
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        resize(m_width, sizeHint().height());
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        adjustSize();
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace nb::ui
