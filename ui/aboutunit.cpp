#include "ui/aboutunit.h"

#include "ui/AccessibleButton.h"
#include "ui/AccessibleWindow.h"
#include "ui/Artwork.h"
#include "ui/ClickLabel.h"
#include "ui/FrameOverlay.h"
#include "ui/GameModeFrame.h"
#include "ui/PictureBox.h"
#include "ui/RingMark.h"
#include "ui/Theme.h"
#include "ui/Version.h"

#include <QKeyEvent>

namespace nb::ui {
namespace {

// From the left margin to the X's: room for a saved game's path over the OK label.
constexpr int WorkingOnWidth = 372;

} // namespace

TAboutForm::TAboutForm(QWidget* mainWindow)
    // A tool window of the main window: no taskbar entry of its own, always above it.
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_mainWindow(mainWindow)
{
    setObjectName("AboutForm");
    setWindowTitle("About");
    MarkAsDialog(*this, "About");
    setFixedSize(436, 255);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* backgroundPattern = new PictureBox("BGPattern", rect(), PictureBox::Fit::Stretch,
                                             PictureBox::Backdrop::Opaque, this);
    backgroundPattern->SetPixmap(Artwork("background-pattern"));
    auto* background = new PictureBox("BGImage", rect(), PictureBox::Fit::Stretch,
                                      PictureBox::Backdrop::Keyed, this);
    background->SetPixmap(Artwork("background"));
    HideFromAssistiveTechnology(*backgroundPattern);
    HideFromAssistiveTechnology(*background);

    for (auto* caption : {new ClickLabel("TitleLabel", "Nebulark Character Editor", {32, 22},
                                         DisplayFont(32, FontStyle::Bold), this),
                          new ClickLabel("VersionLabel", QString("Version ") + kVersion, {32, 54},
                                         DisplayFont(21, FontStyle::Bold), this)})
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_workingOn = new ClickLabel("WorkingOnLabel", "", {32, 92}, DisplayFont(17), this);
    m_workingOn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_workingOn->setWordWrap(true);
    m_workingOn->setFixedWidth(WorkingOnWidth);
    m_workingOn->hide();
    auto* okLabel =
        new ClickLabel("OKLabel", "OK", {200, 198}, DisplayFont(21, FontStyle::Bold), this);
    auto* hideLabel =
        new ClickLabel("HideLabel", "X", {395, 24}, DisplayFont(21, FontStyle::Bold), this);
    okLabel->setCursor(Qt::PointingHandCursor);
    hideLabel->setCursor(Qt::PointingHandCursor);
    // OK is what Enter, Space and a controller's A press.
    new RingMark(*okLabel);
    MarkAsButton(*okLabel, "OK");
    MarkAsButton(*hideLabel, "Close");
    connect(okLabel, &ClickLabel::clicked, this, &TAboutForm::OKLabelClick);
    connect(hideLabel, &ClickLabel::clicked, this, &TAboutForm::HideLabelClick);
    new FrameOverlay(this);
}

void TAboutForm::Open()
{
    PanelInGameMode(*this);
    if (!m_placed) {
        move(m_mainWindow->frameGeometry().center() - rect().center());
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void TAboutForm::SetWorkingOn(const QString& text)
{
    m_workingOn->setText(text);
    m_workingOn->setFixedHeight(m_workingOn->heightForWidth(WorkingOnWidth));
    m_workingOn->setVisible(!text.isEmpty());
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
    switch (event->key()) {
    case Qt::Key_Escape:
        HideLabelClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        OKLabelClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace nb::ui
