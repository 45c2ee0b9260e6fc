#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QMainWindow;

namespace nb::ui {

// Game Mode's one window (see GameMode.h). The main window is shown full screen with its own
// content (menu bar and client) centred at its desktop size, and each other window of the editor
// opens inside it as a panel: over the main window's content, on a dimmed backdrop that takes the
// clicks meant for what lies below, centred and no larger than the main window or 1280 x 800.
// While a box asks (a panel that is a modal window on the desktop), the main window's menus and
// shortcuts rest; from a picker, Backups or About they reach it, as from those windows on the
// desktop. Tab goes round the top panel only; a panel takes the keyboard's focus as it shows and
// gives it back as it hides. A box run as a panel (QDialog::exec) still returns its answer to the
// command that asked. The frame is the backdrop itself, a child of the main window; it shows while
// a panel does.
class GameModeFrame final : public QWidget
{
    Q_OBJECT

public:
    // Puts mainWindow, not shown yet, in Game Mode.
    explicit GameModeFrame(QMainWindow& mainWindow);

    // The frame of the main window that widget belongs to or whose own window it is (a picker,
    // a box); null outside Game Mode.
    static GameModeFrame* Of(const QWidget& widget);

    // Makes window a panel of this frame, hidden; its own show() and hide() then show and hide
    // it as a panel. Its display texts no longer shrink below the smallest size Game Mode
    // allows. Nothing changes for a panel already.
    void Embed(QWidget& window);

    // Whether a panel that asks before anything else goes on shows: a box, the look preview (on
    // the desktop a modal window).
    bool Asking() const;

    // While panel shows, area of the main window stays in sight, undimmed, with the panel beside
    // it where there is room (a picker's part tried on shows on the character).
    void KeepInSight(const QWidget& panel, const QWidget& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab inside a panel go round that panel's widgets.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShownPanel
    {
        QPointer<QWidget> Panel;
        QPointer<QWidget> FocusBefore;
    };

    struct AreaInSight
    {
        QPointer<const QWidget> Panel;
        QPointer<const QWidget> Area;
    };

    void CentreContent();
    // The area the panel keeps in sight, in the frame's coordinates; empty if none.
    QRect InSightOf(const QWidget& panel) const;
    void Place(QWidget& panel);
    void PanelShown(QWidget& panel);
    void PanelHidden(QWidget& panel);
    // The main window rests while a box asks, and only then.
    void RestWhileAsking();
    void RestMainWindow(bool rest);
    bool Inside(const QObject* object) const;

    QMainWindow& m_mainWindow;
    std::vector<ShownPanel> m_shown; // the top panel last
    std::vector<QPointer<QObject>> m_resting;
    bool m_mainWindowRests = false;
    std::vector<AreaInSight> m_inSight;
};

// Shows the editor's main window: in Game Mode full screen, its other windows opening inside it
// as panels, and the texts of the application's font 12 pixels at least; else as the window it
// is.
void ShowMainWindow(QMainWindow& mainWindow, bool gameMode);

// Called by a window of the main window's (or of one of its panels) before it shows: in Game
// Mode it becomes a panel of the main window (see GameModeFrame::Embed); else nothing changes.
void PanelInGameMode(QWidget& window);

// In Game Mode, window's panel keeps area of the main window in sight (see
// GameModeFrame::KeepInSight); else nothing changes.
void KeepInSightInGameMode(const QWidget& window, const QWidget& area);

} // namespace nb::ui
