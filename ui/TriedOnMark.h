#pragma once

#include <QWidget>

namespace nb::ui {

// The mark of parts tried on and not taken, over the main window's previews: an amber dashed
// edge around each preview that shows one, and a "Tried on" tag on the figure; a screen reader
// hears it in the preview's description. Clicks pass through it to the previews.
class TriedOnMark : public QWidget
{
public:
    TriedOnMark(QWidget& headPreview, QWidget& bodyPreview);

    void Show(bool head, bool body);
    bool HeadMarked() const { return m_head; }
    bool BodyMarked() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect InOwnPlace(const QWidget& preview) const;

    QWidget& m_headPreview;
    QWidget& m_bodyPreview;
    bool m_head = false;
    bool m_body = false;
};

} // namespace nb::ui
