#include "ui/GameModeFrame.h"

#include "ui/ClickLabel.h"
#include "ui/GameMode.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace nb::ui {
namespace {

// The Steam Deck's screen at 100 %: what a panel must fit, whatever the screen.
constexpr QSize PanelRoom{1280, 800};
// Around a panel as large as the room, so that the backdrop still shows that it is one.
constexpr int PanelMargin = 16;
// The strip above a panel that shows its window's caption, as a title bar would.
constexpr int CaptionHeight = 26;
constexpr int CaptionPixelSize = 15;
constexpr QColor Dimmed{0, 0, 0, 150};
constexpr QColor CaptionStrip{28, 40, 68};
constexpr QColor Edge{90, 170, 240};

// Where the keyboard goes in a panel as it shows: the widget that last had it there, else a
// box's default button as its window would focus it (Qt does so for windows only), else the
// first that Tab reaches, else the panel, which then takes the keys.
QWidget* FocusTarget(QWidget& panel)
{
    QWidget* last = panel.focusWidget();
    if (last != nullptr && panel.isAncestorOf(last) && last->isVisible() && last->isEnabled())
        return last;
    if (qobject_cast<QDialog*>(&panel) != nullptr) {
        for (QPushButton* button : panel.findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return button;
        }
    }
    for (QWidget* next = panel.nextInFocusChain(); next != &panel;
         next = next->nextInFocusChain()) {
        if (panel.isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) != 0)
            return next;
    }
    return &panel;
}

} // namespace

GameModeFrame::GameModeFrame(QMainWindow& mainWindow)
    : QWidget(&mainWindow), m_mainWindow(mainWindow)
{
    setObjectName("GameModeFrame");
    // What the panels do not cover takes the clicks, the wheel and dropped files, and does
    // nothing with them.
    setAttribute(Qt::WA_NoMousePropagation);
    setAcceptDrops(true);
    hide();
    setGeometry(mainWindow.rect());
    mainWindow.installEventFilter(this);
    CentreContent();
    // A Deck docked to a larger screen, or undocked.
    connect(mainWindow.screen(), &QScreen::geometryChanged, this, &GameModeFrame::CentreContent);
}

GameModeFrame* GameModeFrame::Of(const QWidget& widget)
{
    const QWidget* owner = widget.parentWidget();
    if (owner == nullptr)
        return nullptr;
    return owner->window()->findChild<GameModeFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

// Full screen, the window's own content keeps its size: the margins take the rest of the
// screen, and the window's fixed size takes the margins in.
void GameModeFrame::CentreContent()
{
    const QMargins margins = m_mainWindow.contentsMargins();
    const QSize content = m_mainWindow.layout()->totalSizeHint() -
                          QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize spare = (m_mainWindow.screen()->geometry().size() - content).expandedTo({0, 0});
    m_mainWindow.setContentsMargins(spare.width() / 2, spare.height() / 2,
                                    spare.width() - spare.width() / 2,
                                    spare.height() - spare.height() / 2);
}

void GameModeFrame::Embed(QWidget& window)
{
    if (window.parentWidget() == this)
        return;
    window.setParent(this, Qt::Widget);
    // As a window it had its background painted; a box or a list window has no artwork of its
    // own to cover it.
    window.setAutoFillBackground(true);
    window.installEventFilter(this);
    for (ClickLabel* label : window.findChildren<ClickLabel*>())
        label->SetSmallestPixelSize(GameModeSmallestText);
    Place(window);
}

bool GameModeFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_mainWindow) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_mainWindow.rect());
        return false;
    }
    auto* panel = qobject_cast<QWidget*>(watched);
    if (panel == nullptr || panel->parentWidget() != this)
        return false;
    switch (event->type()) {
    case QEvent::ShowToParent:
        PanelShown(*panel);
        break;
    case QEvent::HideToParent:
        PanelHidden(*panel);
        break;
    // Placed before a dialog's own show places it, and again whenever its size changes
    // (a message box sizes itself to its text as it shows).
    case QEvent::Show:
    case QEvent::Resize:
        Place(*panel);
        break;
    default:
        break;
    }
    return false;
}

void GameModeFrame::Place(QWidget& panel)
{
    const QSize room =
        size().boundedTo(PanelRoom) - QSize(2 * PanelMargin, 2 * PanelMargin + CaptionHeight);
    const QSize fitted = panel.size().boundedTo(room).expandedTo(panel.minimumSize());
    if (fitted != panel.size())
        panel.resize(fitted);
    int left = (width() - panel.width()) / 2;
    const QRect inSight = InSightOf(panel);
    if (!inSight.isEmpty()) {
        if (inSight.left() - 2 * PanelMargin >= panel.width())
            left = inSight.left() - PanelMargin - panel.width();
        else if (width() - inSight.right() - 1 - 2 * PanelMargin >= panel.width())
            left = inSight.right() + 1 + PanelMargin;
    }
    panel.move(left, (height() - panel.height() - CaptionHeight) / 2 + CaptionHeight);
    update();
}

bool GameModeFrame::Asking() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const ShownPanel& shown) {
        return !shown.Panel.isNull() && shown.Panel->windowModality() != Qt::NonModal;
    });
}

void GameModeFrame::KeepInSight(const QWidget& panel, const QWidget& area)
{
    std::erase_if(m_inSight, [&panel](const AreaInSight& kept) {
        return kept.Panel == &panel || kept.Panel.isNull();
    });
    m_inSight.push_back({&panel, &area});
}

// The frame covers the main window at its origin: the main window's coordinates are its own.
QRect GameModeFrame::InSightOf(const QWidget& panel) const
{
    for (const AreaInSight& kept : m_inSight) {
        if (kept.Panel == &panel && !kept.Area.isNull())
            return {kept.Area->mapTo(&m_mainWindow, QPoint(0, 0)), kept.Area->size()};
    }
    return {};
}

void GameModeFrame::PanelShown(QWidget& panel)
{
    std::erase_if(m_shown, [&panel](const ShownPanel& shown) { return shown.Panel == &panel; });
    QWidget* focused = QApplication::focusWidget();
    m_shown.push_back(
        {&panel, focused != nullptr && !panel.isAncestorOf(focused) ? focused : nullptr});
    RestWhileAsking();
    setGeometry(m_mainWindow.rect());
    show();
    raise();
    panel.raise();
    // Another window took the keyboard, as on the desktop: a focus ring the keyboard put on a
    // button of the main window stays for when the panel hides.
    QWidget* target = FocusTarget(panel);
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::ActiveWindowFocusReason);
}

void GameModeFrame::PanelHidden(QWidget& panel)
{
    const auto entry =
        std::find_if(m_shown.begin(), m_shown.end(),
                     [&panel](const ShownPanel& shown) { return shown.Panel == &panel; });
    if (entry == m_shown.end())
        return;
    const bool wasTop = entry + 1 == m_shown.end();
    QPointer<QWidget> focusBefore = entry->FocusBefore;
    m_shown.erase(entry);
    // Panels gone without hiding first.
    std::erase_if(m_shown, [](const ShownPanel& shown) { return shown.Panel.isNull(); });
    RestWhileAsking();
    if (m_shown.empty())
        hide();
    else
        m_shown.back().Panel->raise();
    if (!wasTop)
        return;
    if (focusBefore.isNull() || !focusBefore->isVisible())
        focusBefore = m_shown.empty() ? m_mainWindow.centralWidget() : m_shown.back().Panel.data();
    if (focusBefore != nullptr)
        focusBefore->setFocus(Qt::ActiveWindowFocusReason);
}

void GameModeFrame::RestWhileAsking()
{
    const bool asking = Asking();
    if (asking != m_mainWindowRests) {
        m_mainWindowRests = asking;
        RestMainWindow(asking);
    }
}

// The main window's own commands wait while a box asks, as they do behind a modal window: its
// menu bar, and its shortcuts (Ctrl+S and the like), which would else reach it from the box, the
// main window being the box's window.
void GameModeFrame::RestMainWindow(bool rest)
{
    m_mainWindow.menuBar()->setEnabled(!rest);
    if (!rest) {
        for (const QPointer<QObject>& resting : m_resting) {
            if (auto* shortcut = qobject_cast<QShortcut*>(resting.data()))
                shortcut->setEnabled(true);
            else if (auto* action = qobject_cast<QAction*>(resting.data()))
                action->setEnabled(true);
        }
        m_resting.clear();
        return;
    }
    for (QShortcut* shortcut : m_mainWindow.findChildren<QShortcut*>()) {
        if (shortcut->isEnabled() && !Inside(shortcut)) {
            shortcut->setEnabled(false);
            m_resting.emplace_back(shortcut);
        }
    }
    for (QAction* action : m_mainWindow.findChildren<QAction*>()) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && !Inside(action)) {
            action->setEnabled(false);
            m_resting.emplace_back(action);
        }
    }
}

bool GameModeFrame::Inside(const QObject* object) const
{
    for (; object != nullptr; object = object->parent()) {
        if (object == this)
            return true;
    }
    return false;
}

bool GameModeFrame::focusNextPrevChild(bool next)
{
    if (m_shown.empty())
        return QWidget::focusNextPrevChild(next);
    QWidget* panel = m_shown.back().Panel;
    QWidget* start = QApplication::focusWidget();
    if (panel == nullptr || start == nullptr)
        return true;
    for (QWidget* candidate = next ? start->nextInFocusChain() : start->previousInFocusChain();
         candidate != start;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        if (panel->isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus) != 0) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void GameModeFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRegion dimmed(rect());
    if (!m_shown.empty() && !m_shown.back().Panel.isNull())
        dimmed -= InSightOf(*m_shown.back().Panel);
    painter.setClipRegion(dimmed);
    painter.fillRect(rect(), Dimmed);
    painter.setClipping(false);
    QFont font = painter.font();
    font.setPixelSize(CaptionPixelSize);
    font.setBold(true);
    painter.setFont(font);
    for (const ShownPanel& shown : m_shown) {
        if (shown.Panel.isNull())
            continue;
        const QRect panel = shown.Panel->geometry();
        const QRect caption(panel.left(), panel.top() - CaptionHeight, panel.width(),
                            CaptionHeight);
        painter.fillRect(caption, CaptionStrip);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         shown.Panel->windowTitle());
        painter.setPen(Edge);
        painter.drawRect(caption.united(panel).adjusted(-1, -1, 0, 0));
    }
}

void ShowMainWindow(QMainWindow& mainWindow, bool gameMode)
{
    if (!gameMode) {
        mainWindow.show();
        return;
    }
    // The texts the style draws (menus, lists, boxes) as large as the smallest Game Mode allows,
    // before the main window's size is taken.
    QFont font = QApplication::font();
    if (QFontInfo(font).pixelSize() < GameModeSmallestText) {
        font.setPixelSize(GameModeSmallestText);
        QApplication::setFont(font);
    }
    new GameModeFrame(mainWindow);
    mainWindow.showFullScreen();
}

void PanelInGameMode(QWidget& window)
{
    if (GameModeFrame* frame = GameModeFrame::Of(window))
        frame->Embed(window);
}

void KeepInSightInGameMode(const QWidget& window, const QWidget& area)
{
    if (GameModeFrame* frame = GameModeFrame::Of(window))
        frame->KeepInSight(window, area);
}

} // namespace nb::ui
