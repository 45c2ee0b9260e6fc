#include "ui/DeferredIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace nb::ui {
namespace {

class DeferredIconEngine final : public QIconEngine
{
public:
    DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap which)
        : m_style(const_cast<QStyle*>(&style)), m_which(which)
    {
    }

    // As the style's own engine paints: its pixmap for the rectangle, over the rectangle (the
    // icon's own paint would fit the icon into it a second time).
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio =
            device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, Icon().pixmap(rect.size(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Answered without reading the files, as a button asks while it is laid out.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("nb-deferred-standard"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_read) {
            const QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which);
            m_read = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_read = false;
    QIcon m_icon;
};

} // namespace

QIcon DeferredStandardIcon(const QStyle& style, QStyle::StandardPixmap which)
{
    return QIcon(new DeferredIconEngine(style, which));
}

} // namespace nb::ui
