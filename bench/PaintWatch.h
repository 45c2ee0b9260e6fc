#pragma once

// The window benchmarks' wait for a paint: the clock runs until the widget the player looks at
// has been painted, not only until the command returned.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace nb::bench {

// Notes the paints of one widget or window while it lives.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QObject& watched) { watched.installEventFilter(this); }
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

// Runs the events until the watched widget has been painted; false when it was not within
// seconds (on a real display the paint may come a pass of the event loop later).
inline bool WaitUntilPainted(const PaintWatch& watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.Painted) {
        if (waited.elapsed() > 10'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace nb::bench
