#include "ui/RingMark.h"

#include "ui/AccessibleWindow.h"
#include "ui/FocusRing.h"

#include <QPainter>

namespace nb::ui {
namespace {

// Room around the label's text, as a button's plate gives it.
constexpr int Margin = 8;

} // namespace

RingMark::RingMark(QWidget& label) : QWidget(label.parentWidget())
{
    setObjectName(label.objectName() + "Ring");
    setGeometry(label.geometry().adjusted(-Margin - Reach, -Reach, Margin + Reach, Reach));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    HideFromAssistiveTechnology(*this);
    stackUnder(&label);
}

void RingMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFocusRing(painter, QRectF(rect()).adjusted(Reach, Reach, -Reach, -Reach), 6, Reach);
}

} // namespace nb::ui
