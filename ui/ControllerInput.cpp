#include "ui/ControllerInput.h"

#include "ui/GameModeFrame.h"
#include "ui/Guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <algorithm>

namespace nb::ui {
namespace {

// Often enough for a held direction's repeats while a controller is open; a look for a new one
// now and then otherwise.
constexpr int ReadMs = 16;
constexpr int LookMs = 250;
// More levels of menus than the menu bar has.
constexpr int MenuDepth = 8;

// A command runs with the busy cursor shown (see TMainform::SetBusy): its nested event loop
// takes no input.
bool Busy()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// The window the keyboard's keys go to, or none while another program has them.
QWidget* KeyboardWindow()
{
    const QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [window](QWidget* widget) {
        return widget->windowHandle() == window;
    });
    return found == windows.end() ? nullptr : *found;
}

// Where a key pressed now goes: an open menu, else the focused widget of the keyboard's window,
// else that window.
QWidget* KeyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* window = KeyboardWindow();
    if (window == nullptr)
        return nullptr;
    QWidget* focused = window->focusWidget();
    return focused != nullptr && focused->isVisible() ? focused : window;
}

// A widget whose arrows only scroll it (a scroll area that is no list): the D-pad moves on
// from it instead, else it would keep the focus for good; its children are scrolled into view
// as they get the focus.
bool OnlyScrolls(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr &&
           qobject_cast<const QAbstractItemView*>(widget) == nullptr;
}

QString TextOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return {};
    }
}

// A key pressed and released as the keyboard's are, where they go or on `to`; whether the
// press was taken.
bool PressKey(Qt::Key key, bool repeat = false, QWidget* to = nullptr)
{
    QPointer<QWidget> target = to != nullptr ? to : KeyTarget();
    if (target == nullptr)
        return false;
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, TextOf(key), repeat);
    QCoreApplication::sendEvent(target, &press);
    if (target != nullptr) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, TextOf(key), repeat);
        QCoreApplication::sendEvent(target, &release);
    }
    return press.isAccepted();
}

void Move(Qt::Key arrow, bool forward, bool repeat)
{
    if (OnlyScrolls(KeyTarget()) || !PressKey(arrow, repeat))
        PressKey(forward ? Qt::Key_Tab : Qt::Key_Backtab, repeat);
}

} // namespace

ControllerInput::ControllerInput(QMenuBar& menuBar, Commands commands, Dialogs& dialogs,
                                 QWidget* parent)
    : m_menuBar(menuBar), m_commands(std::move(commands)), m_dialogs(dialogs), m_parent(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ControllerInput::Poll);
    m_timer.start(LookMs);
}

int ControllerInput::ControllerCount() const
{
    return m_controllers ? m_controllers->Count() : 0;
}

void ControllerInput::Poll()
{
    if (Busy())
        return;
    if (!m_controllers) {
        Guarded(m_dialogs, m_parent, [this] { m_controllers.emplace(); });
        if (!m_controllers) {
            m_timer.stop();
            return;
        }
    }
    const std::vector<ControllerPress> presses =
        m_controllers->Poll(std::chrono::steady_clock::now());
    m_timer.setInterval(m_controllers->Count() > 0 ? ReadMs : LookMs);
    // Another program has the keyboard: the player is not looking at the editor.
    if (QGuiApplication::focusWindow() == nullptr)
        return;
    m_pending.insert(m_pending.end(), presses.begin(), presses.end());
    // Handled from the event loop, not inside this tick: a box a press opens runs an event loop
    // of its own, in which this timer must tick again to answer it.
    if (!m_pending.empty())
        QMetaObject::invokeMethod(this, &ControllerInput::DeliverPending, Qt::QueuedConnection);
}

void ControllerInput::DeliverPending()
{
    // A press may open a box whose own loop handles the next ones; what a command's run leaves
    // waits for the next look.
    while (!m_pending.empty() && !Busy()) {
        const ControllerPress press = m_pending.front();
        m_pending.pop_front();
        Deliver(press);
    }
}

void ControllerInput::Deliver(ControllerPress press)
{
    // In Game Mode a box is a panel of the main window, which Qt counts as no modal window.
    const GameModeFrame* frame = GameModeFrame::Of(m_menuBar);
    const bool asking =
        QApplication::activeModalWidget() != nullptr || (frame != nullptr && frame->Asking());
    const bool menuOpen = QApplication::activePopupWidget() != nullptr;
    switch (press.Button) {
    case ControllerButton::Up:
        Move(Qt::Key_Up, false, press.Repeat);
        break;
    case ControllerButton::Down:
        Move(Qt::Key_Down, true, press.Repeat);
        break;
    case ControllerButton::Left:
        Move(Qt::Key_Left, false, press.Repeat);
        break;
    case ControllerButton::Right:
        Move(Qt::Key_Right, true, press.Repeat);
        break;
    case ControllerButton::A:
        PressKey(menuOpen ? Qt::Key_Return : Qt::Key_Space);
        break;
    case ControllerButton::B:
        if (menuOpen)
            CloseMenus();
        else
            PressKey(Qt::Key_Escape);
        break;
    case ControllerButton::LeftShoulder:
        PressKey(Qt::Key_PageUp, press.Repeat);
        break;
    case ControllerButton::RightShoulder:
        PressKey(Qt::Key_PageDown, press.Repeat);
        break;
    case ControllerButton::Start:
        if (!asking && !menuOpen)
            m_commands.Save();
        break;
    case ControllerButton::Y:
        if (!asking && !menuOpen)
            m_commands.Backups();
        break;
    case ControllerButton::Back:
        if (menuOpen)
            CloseMenus();
        else if (!asking)
            OpenMenuBar();
        break;
    case ControllerButton::X:
        break;
    }
}

// As Esc leaves them, level by level, then the menu bar, whose title stays lit for the keyboard
// after its menu closed.
void ControllerInput::CloseMenus()
{
    for (int level = 0; level < MenuDepth && QApplication::activePopupWidget() != nullptr; ++level)
        PressKey(Qt::Key_Escape);
    if (m_menuBar.activeAction() != nullptr)
        PressKey(Qt::Key_Escape, false, &m_menuBar);
    // The keyboard goes back to the menu bar's window, as the desktop may leave it nowhere.
    m_menuBar.window()->activateWindow();
}

// As Alt+F opens it: the first menu, its first item highlighted for the D-pad.
void ControllerInput::OpenMenuBar()
{
    const QList<QAction*> menus = m_menuBar.actions();
    if (menus.isEmpty())
        return;
    m_menuBar.window()->activateWindow();
    m_menuBar.setActiveAction(menus.front());
}

} // namespace nb::ui
