#pragma once

#include "platform/GameControllers.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QMenuBar;
class QWidget;

namespace nb::ui {

class Dialogs;

// The game controllers as a second keyboard. They are read on the window's thread from a timer,
// and each press becomes the key the windows already handle, sent where the keyboard's keys go
// (an open menu, else the focused widget of the window that has the keyboard, else that
// window), so that whatever window or panel has the focus is driven and none has controller
// code of its own:
//   D-pad, left stick   the arrow keys; where the focused widget takes no arrow, the focus
//                       moves as Tab (Down, Right) and Shift+Tab (Up, Left) move it
//   A                   Space, which presses the focused button or takes the highlighted part
//                       (Return in a menu)
//   B                   Esc; in a menu, it closes the menus
//   LB, RB              Page Up, Page Down
//   Start, Y            the Save and Backups commands; View opens the menu bar, or closes the
//                       open menu. These three do nothing while a box or dialog asks a
//                       question: its own buttons answer it.
// Presses count only while a window of the editor has the keyboard, and wait while a command
// runs (the busy cursor shows), as the keyboard's do.
class ControllerInput : public QObject
{
public:
    struct Commands
    {
        std::function<void()> Save;
        std::function<void()> Backups;
    };

    // The controllers are started at the first tick, once the window shows; a failure there
    // is shown once in the error box over parent, and the controllers stay unread.
    ControllerInput(QMenuBar& menuBar, Commands commands, Dialogs& dialogs, QWidget* parent);

    // How many controllers are open (0 before the first tick).
    int ControllerCount() const;

private:
    void Poll();
    void DeliverPending();
    void Deliver(ControllerPress press);
    void OpenMenuBar();
    void CloseMenus();

    QMenuBar& m_menuBar;
    Commands m_commands;
    Dialogs& m_dialogs;
    QWidget* m_parent;
    QTimer m_timer;
    std::optional<GameControllers> m_controllers;
    std::deque<ControllerPress> m_pending;
};

} // namespace nb::ui
