#pragma once

#include <QWidget>

namespace nb::ui {

// A thin lit edge drawn over a frameless window, so it stands apart from what lies behind it.
// Clicks pass through it.
class FrameOverlay : public QWidget
{
public:
    explicit FrameOverlay(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nb::ui
