#include "ui/PictureBox.h"

#include "ui/FocusRing.h"

#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nb::ui {
namespace {

// The worn part's frame.
constexpr int FrameThickness = 2;

} // namespace

PictureBox::PictureBox(const QString& objectName, QRect geometry, Fit fit, Backdrop backdrop,
                       QWidget* parent)
    : QWidget(parent), m_fit(fit), m_backdrop(backdrop)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
    // A narrow ring just inside the worn part's frame, so the two marks show together and the
    // part's picture stays in view.
    m_ringReach = 3;
    const int inset = FrameThickness + m_ringReach;
    m_ringArea = rect().adjusted(inset, inset, -inset, -inset);
}

void PictureBox::SetPixmap(const QPixmap& pixmap)
{
    m_stretched = QPixmap();
    m_pixmap = pixmap;
    if (m_backdrop == Backdrop::Keyed && !pixmap.isNull())
        m_pixmap = WithoutKeyColour(pixmap);
    // A picture that covers the whole component hides what lies below it, so a repaint here
    // need not paint the background pattern and artwork underneath first.
    setAttribute(Qt::WA_OpaquePaintEvent, CoversItself());
    update();
}

bool PictureBox::CoversItself() const
{
    if (m_pixmap.isNull() || m_pixmap.hasAlphaChannel())
        return false;
    if (m_fit == Fit::Stretch)
        return true;
    const QSizeF natural = m_pixmap.size() / m_pixmap.devicePixelRatio();
    return natural.width() >= width() && natural.height() >= height();
}

// Artwork whose bottom-left pixel is already clear has nothing left to take out: every pixel
// of that colour is clear too. Only an opaque key colour needs the pass over the pixels.
QPixmap PictureBox::WithoutKeyColour(const QPixmap& pixmap)
{
    if (!pixmap.hasAlphaChannel())
        return Keyed(pixmap.toImage());
    QImage image = pixmap.toImage();
    if (qAlpha(image.pixel(0, image.height() - 1)) == 0)
        return pixmap;
    return Keyed(std::move(image));
}

QPixmap PictureBox::Keyed(QImage image)
{
    image = std::move(image).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(std::move(image));
}

void PictureBox::SetHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void PictureBox::MakeKeyboardButton(QRect ringArea)
{
    m_ringArea = ringArea;
    m_ringReach = 6;
    m_ring = QPixmap();
    // Tab only: a click presses the button without moving the keyboard's place.
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::SetRingShown(bool shown)
{
    if (shown == m_ringShown)
        return;
    m_ringShown = shown;
    update();
}

bool PictureBox::IsRingShown() const
{
    return m_ringShown || (m_keyboardFocus && hasFocus());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_pixmap.isNull() && m_fit == Fit::NaturalSize) {
        // One picture pixel to one logical pixel, clipped to the component.
        const QSizeF natural = m_pixmap.size() / m_pixmap.devicePixelRatio();
        DrawUnscaled(painter, *event, m_pixmap, QRect(QPoint(0, 0), natural.toSize()));
    } else if (!m_pixmap.isNull() && (IsLarge(m_pixmap) || HasOwnSize(m_pixmap))) {
        const QPixmap& stretched = Stretched();
        DrawUnscaled(painter, *event, stretched,
                     QRect(QPoint(0, 0), stretched.size() / stretched.devicePixelRatio()));
    } else if (!m_pixmap.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_pixmap);
    }
    if (m_highlighted) {
        painter.setPen(QPen(QColor(70, 170, 240), FrameThickness, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const int inset = FrameThickness / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
    }
    if (IsRingShown())
        DrawUnscaled(painter, *event, Ring(), rect());
}

// The ring at the component's size in device pixels, drawn once and kept until the size or the
// ring's place changes: stroking its glow afresh on every page turn was a fifth of the turn,
// handed out to Qt's helper threads piece by piece.
const QPixmap& PictureBox::Ring()
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_ring.size() != target || !qFuzzyCompare(m_ring.devicePixelRatio(), ratio)) {
        m_ring = QPixmap(target);
        m_ring.setDevicePixelRatio(ratio);
        m_ring.fill(Qt::transparent);
        QPainter painter(&m_ring);
        DrawFocusRing(painter, m_ringArea,
                      std::min({m_ringArea.width(), m_ringArea.height(), 88}) / 4.0, m_ringReach);
    }
    return m_ring;
}

// Draws the pixmap over target, its pixels at whole logical positions, only where the paint
// event asks. A page turn asks for a few dozen small rectangles under the changed pictures and
// captions; drawn as one clipped picture, such a region is blended in parts on Qt's helper
// threads, whose hand-over cost more processor time than the blending. Drawn rectangle by
// rectangle, each clipped to itself alone, so that Qt copies or blends it on this thread: the
// first paint starts none of those threads. The pixels are the same either way.
void PictureBox::DrawUnscaled(QPainter& painter, const QPaintEvent& event, const QPixmap& pixmap,
                              const QRect& target)
{
    const qreal pixmapRatio = pixmap.devicePixelRatio();
    const qreal screenRatio = devicePixelRatioF();
    // Whole device pixels only: at a fractional ratio neighbouring pieces could overlap.
    const bool whole = qFuzzyCompare(pixmapRatio, std::round(pixmapRatio)) &&
                       qFuzzyCompare(screenRatio, std::round(screenRatio));
    if (!whole) {
        painter.drawPixmap(QRectF(target), pixmap, QRectF(pixmap.rect()));
        return;
    }
    const int scale = qRound(pixmapRatio);
    painter.save();
    for (const QRect& area : event.region()) {
        const QRect piece = area.intersected(target);
        if (piece.isEmpty())
            continue;
        const QRect source((piece.topLeft() - target.topLeft()) * scale, piece.size() * scale);
        painter.setClipRect(piece);
        painter.drawPixmap(piece, pixmap, source);
    }
    painter.restore();
}

// Artwork this large is painted again on every page turn, wherever a caption or picture on top
// changes; filtering it down to size each time was most of the turn's painting.
bool PictureBox::IsLarge(const QPixmap& pixmap)
{
    return static_cast<qint64>(pixmap.width()) * pixmap.height() >= qint64{256} * 256;
}

// A picture already at the component's size needs no filtering: it is copied, as large artwork
// is, and its blending stays on this thread.
bool PictureBox::HasOwnSize(const QPixmap& pixmap) const
{
    return pixmap.size() == (QSizeF(size()) * devicePixelRatioF()).toSize() &&
           qFuzzyCompare(pixmap.devicePixelRatio(), devicePixelRatioF());
}

// The picture at the component's size in device pixels, scaled once and kept until the picture
// or the size changes.
const QPixmap& PictureBox::Stretched()
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_pixmap.size() == target && qFuzzyCompare(m_pixmap.devicePixelRatio(), ratio))
        return m_pixmap;
    if (m_stretched.size() != target || !qFuzzyCompare(m_stretched.devicePixelRatio(), ratio)) {
        m_stretched = m_pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_stretched.setDevicePixelRatio(ratio);
    }
    return m_stretched;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(*event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(*event, rect()))
        emit clicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (!press || focusPolicy() == Qt::NoFocus || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit clicked();
}

// The ring follows the keyboard: a window coming back to the front or a menu closing keeps it
// where it was, anything else that moves the focus takes it away.
void PictureBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_keyboardFocus = true;
    else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

} // namespace nb::ui
