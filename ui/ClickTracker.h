#pragma once

#include <QMouseEvent>
#include <QRect>

namespace nb::ui {

// A click as a button does it: the left button pressed on a component and released over it.
class ClickTracker
{
public:
    void Press(const QMouseEvent& event) { m_pressed = event.button() == Qt::LeftButton; }

    // True when this release completes a click within area.
    bool Release(const QMouseEvent& event, const QRect& area)
    {
        const bool click = m_pressed && event.button() == Qt::LeftButton &&
                           area.contains(event.position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};

} // namespace nb::ui
