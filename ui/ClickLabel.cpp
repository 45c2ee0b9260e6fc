#include "ui/ClickLabel.h"

#include <QFontMetrics>
#include <QHash>
#include <QPalette>
#include <algorithm>

namespace nb::ui {

ClickLabel::ClickLabel(const QString& objectName, const QString& text, QPoint position,
                       const QFont& font, QWidget* parent)
    : QLabel(parent), m_designFont(font), m_left(position.x())
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    // White text through the palette: a style sheet per label costs a style of its own each.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    move(position);
    SetCaption(text);
}

void ClickLabel::SetCaption(const QString& text, int width)
{
    setText(text);
    if (width > 0)
        m_width = width;
    QFont font = m_designFont;
    int textWidth = 0;
    if (m_width > 0 && !wordWrap()) {
        // Shrink a long nickname to fit its column rather than cutting off both its ends.
        textWidth = QFontMetrics(font).horizontalAdvance(text);
        if (textWidth > m_width && font.pixelSize() > 0) {
            font.setPixelSize(
                std::max(m_smallestPixelSize, font.pixelSize() * m_width / textWidth));
            textWidth = QFontMetrics(font).horizontalAdvance(text);
        }
    }
    setFont(font);
    if (m_width > 0) {
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const int shown = std::max(m_width, textWidth);
        setGeometry(m_left - (shown - m_width) / 2, y(), shown, LineHeight(font, text));
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        adjustSize();
    }
}

void ClickLabel::SetSmallestPixelSize(int pixelSize)
{
    m_smallestPixelSize = pixelSize;
    SetCaption(text());
}

// One line of text is as high as its font makes it, whatever the text; laying the text out for
// that is most of a page turn's work on the captions, so it is done once per font. Shared by all
// labels: a long nickname shrinks its font to a size another caption has met already.
int ClickLabel::LineHeight(const QFont& font, const QString& text)
{
    // A wrapped label's size hint is for a width of its own choosing, often two lines.
    if (wordWrap())
        return heightForWidth(m_width);
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return sizeHint().height();
    static QHash<QString, int> heights;
    const QString key = font.key();
    if (const auto known = heights.constFind(key); known != heights.cend())
        return *known;
    const int height = sizeHint().height();
    heights.insert(key, height);
    return height;
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(*event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(*event, rect()))
        emit clicked();
}

} // namespace nb::ui
