#include "ui/aboutunit.h"

#include "ui/Artwork.h"
#include "ui/ClickLabel.h"
#include "ui/FrameOverlay.h"
#include "ui/Look.h"
#include "ui/PictureBox.h"

#include <QKeyEvent>

namespace nb::ui {

TAboutForm::TAboutForm(QWidget* mainWindow)
    // A tool window of the main window: no taskbar entry of its own, always above it.
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_mainWindow(mainWindow)
{
    setObjectName("AboutForm");
    setWindowTitle("About");
    setFixedSize(436, 255);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* pattern = new PictureBox("BGPattern", rect(), PictureBox::Fit::Stretch, false, this);
    pattern->SetPixmap(Artwork("background-pattern"));
    auto* artwork = new PictureBox("BGImage", rect(), PictureBox::Fit::Stretch, true, this);
    artwork->SetPixmap(Artwork("background"));

    for (auto* text : {new ClickLabel("TitleLabel", "Nebulark Character Editor", {32, 22},
                                      DisplayFont(32, FontStyle::Bold), this),
                       new ClickLabel("VersionLabel", "Version 0.81", {32, 54},
                                      DisplayFont(21, FontStyle::Bold), this)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ok = new ClickLabel("OKLabel", "OK", {200, 198}, DisplayFont(21, FontStyle::Bold), this);
    auto* hide =
        new ClickLabel("HideLabel", "X", {395, 24}, DisplayFont(21, FontStyle::Bold), this);
    ok->setCursor(Qt::PointingHandCursor);
    hide->setCursor(Qt::PointingHandCursor);
    connect(ok, &ClickLabel::clicked, this, &TAboutForm::OKLabelClick);
    connect(hide, &ClickLabel::clicked, this, &TAboutForm::HideLabelClick);
    new FrameOverlay(this);
}

void TAboutForm::Open()
{
    if (!m_placed) {
        move(m_mainWindow->frameGeometry().center() - rect().center());
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void TAboutForm::OKLabelClick()
{
    hide();
}

void TAboutForm::HideLabelClick()
{
    hide();
}

void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

} // namespace nb::ui
