#include "ui/HoverWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace nb::ui {
namespace {

const char* const PlaceProperty = "nbHoverPlace";

} // namespace

void HoverWatch::Watch(QWidget& widget, int place)
{
    widget.setProperty(PlaceProperty, place);
    widget.installEventFilter(this);
}

bool HoverWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        m_under = watched->property(PlaceProperty).toInt();
        Settle();
    } else if (event->type() == QEvent::Leave) {
        m_under = 0;
        // The enter of the widget the pointer moved to comes after this leave: only once both
        // are handled is it known whether the pointer left the places.
        QTimer::singleShot(0, this, &HoverWatch::Settle);
    }
    return QObject::eventFilter(watched, event);
}

void HoverWatch::Settle()
{
    if (m_under == m_emitted)
        return;
    m_emitted = m_under;
    emit pointedAt(m_emitted);
}

} // namespace nb::ui
