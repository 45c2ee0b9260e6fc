#pragma once

#include "ui/ClickTracker.h"

#include <QPixmap>
#include <QWidget>

namespace nb::ui {

// A picture component: draws its pixmap stretched over its area or at natural size from its
// top left corner, and reports clicks. A transparent one leaves out every pixel of the colour
// of its bottom-left pixel, so the components below show through there.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    enum class Fit { Stretch, NaturalSize };
    // Keyed: the pixels of the bottom-left pixel's colour are left out.
    enum class Backdrop { Opaque, Keyed };

    PictureBox(const QString& objectName, QRect geometry, Fit fit, Backdrop backdrop,
               QWidget* parent);

    void SetPixmap(const QPixmap& pixmap);
    const QPixmap& Pixmap() const { return m_pixmap; }

    // A thin frame over the picture's edge: the part the character wears now.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }

    // A button the keyboard reaches: Tab stops on it, Enter, Return and Space press it, and
    // the focus ring shows around ringArea while it has focus that a key gave it (Tab,
    // Shift+Tab), not a click.
    void MakeKeyboardButton(QRect ringArea);

    // The focus ring drawn by its owner, over a picture the keyboard does not reach itself
    // (a picker's highlighted part).
    void SetRingShown(bool shown);
    bool IsRingShown() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawUnscaled(QPainter& painter, const QPaintEvent& event, const QPixmap& pixmap,
                      const QRect& target);
    bool CoversItself() const;
    static bool IsLarge(const QPixmap& pixmap);
    bool HasOwnSize(const QPixmap& pixmap) const;
    const QPixmap& Stretched();
    const QPixmap& Ring();
    static QPixmap WithoutKeyColour(const QPixmap& pixmap);
    static QPixmap Keyed(QImage image);

    Fit m_fit;
    Backdrop m_backdrop;
    bool m_highlighted = false;
    bool m_ringShown = false;
    bool m_keyboardFocus = false;
    QRect m_ringArea;
    int m_ringReach;
    ClickTracker m_click;
    QPixmap m_pixmap;
    QPixmap m_stretched;
    QPixmap m_ring;
};

} // namespace nb::ui
