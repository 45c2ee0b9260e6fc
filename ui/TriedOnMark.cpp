#include "ui/TriedOnMark.h"

#include "ui/AccessibleWindow.h"
#include "ui/Theme.h"

#include <QPainter>

namespace nb::ui {
namespace {

// Room for the edge outside the previews, so that no pixel of a part is covered.
constexpr int Margin = 4;
const QColor Amber(255, 176, 40);

QString TriedOnText()
{
    return QStringLiteral("Tried on");
}

} // namespace

TriedOnMark::TriedOnMark(QWidget& headPreview, QWidget& bodyPreview)
    : QWidget(headPreview.parentWidget()), m_headPreview(headPreview), m_bodyPreview(bodyPreview)
{
    setObjectName("TriedOnMark");
    setGeometry(headPreview.geometry()
                    .united(bodyPreview.geometry())
                    .adjusted(-Margin, -Margin, Margin, Margin));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    HideFromAssistiveTechnology(*this);
    hide();
}

void TriedOnMark::Show(bool head, bool body)
{
    if (head == m_head && body == m_body)
        return;
    m_head = head;
    m_body = body;
    const QString description = QStringLiteral("Tried on, not taken");
    m_headPreview.setAccessibleDescription(head ? description : QString());
    m_bodyPreview.setAccessibleDescription(body ? description : QString());
    setVisible(head || body);
    raise();
    update();
}

QRect TriedOnMark::InOwnPlace(const QWidget& preview) const
{
    return preview.geometry().translated(-pos());
}

void TriedOnMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen edge(Amber, 2, Qt::DashLine);
    edge.setDashPattern({4, 3});
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [marked, preview] :
         {std::pair{m_head, &m_headPreview}, std::pair{m_body, &m_bodyPreview}}) {
        if (marked)
            painter.drawRect(QRectF(InOwnPlace(*preview)).adjusted(-2, -2, 2, 2));
    }

    // The tag sits on the figure's feet, where no part's picture has much to show.
    const QFont font = DisplayFont(15, FontStyle::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect body = InOwnPlace(m_bodyPreview);
    const QSize tagSize(metrics.horizontalAdvance(TriedOnText()) + 16, metrics.height() + 4);
    const QRect tag(
        QPoint(body.center().x() - tagSize.width() / 2, body.bottom() - tagSize.height() - 6),
        tagSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 14, 4, 210));
    painter.drawRoundedRect(tag, 6, 6);
    painter.setPen(QPen(Amber, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(tag).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    painter.setPen(QColor(255, 226, 160));
    painter.drawText(tag, Qt::AlignCenter, TriedOnText());
}

} // namespace nb::ui
