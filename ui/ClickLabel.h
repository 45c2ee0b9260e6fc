#pragma once

#include "ui/ClickTracker.h"

#include <QLabel>

namespace nb::ui {

// A transparent label in white display text that reports clicks. Without a width it takes the
// size of its text.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    ClickLabel(const QString& objectName, const QString& text, QPoint position, const QFont& font,
               QWidget* parent);

    // Sets the text, keeping the left edge: a fixed width with centred text, or (width 0) the
    // size of the text. A text wider than a fixed width is drawn smaller, never cut off: down to
    // the smallest size, and beyond that width about its centre.
    void SetCaption(const QString& text, int width = 0);

    // The smallest pixel size a long text is drawn at (8 unless set); the text is set again.
    void SetSmallestPixelSize(int pixelSize);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int LineHeight(const QFont& font, const QString& text);

    QFont m_designFont;
    int m_left;
    int m_width = 0;
    int m_smallestPixelSize = 8;
    ClickTracker m_click;
};

} // namespace nb::ui
