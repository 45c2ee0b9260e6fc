#pragma once

#include <QObject>

class QWidget;

namespace nb::ui {

// Which of a window's numbered places (a picker's slots: each picture and the caption on it)
// the pointer is over. Moving from one widget of a place to another of the same place is no
// change, nor is a pass over the gap between two places.
class HoverWatch : public QObject
{
    Q_OBJECT

public:
    explicit HoverWatch(QObject* parent) : QObject(parent) {}

    // place is 1 or more.
    void Watch(QWidget& widget, int place);

signals:
    // The pointer is over place now; 0: over none of them.
    void pointedAt(int place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Settle();

    int m_under = 0;   // the place the last event left the pointer over
    int m_emitted = 0; // the place last said
};

} // namespace nb::ui
