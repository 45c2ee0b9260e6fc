#pragma once

#include <QWidget>

namespace nb::ui {

// The keyboard's focus ring around a label that Enter, Return and Space press in its window
// (About's OK), so that what they will do is marked as a focused button's ring marks it. It lies
// under the label, which it leaves clickable.
class RingMark : public QWidget
{
public:
    explicit RingMark(QWidget& label);

    static constexpr int Reach = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nb::ui
