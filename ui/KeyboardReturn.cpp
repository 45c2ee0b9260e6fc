#include "ui/KeyboardReturn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

namespace nb::ui {
namespace {

class KeyboardReturn final : public QObject
{
public:
    KeyboardReturn(QWidget& window, QWidget& opener) : QObject(&window), m_opener(opener) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            const auto* window = static_cast<QWidget*>(watched);
            if (QGuiApplication::focusWindow() == window->windowHandle())
                m_opener.activateWindow();
        }
        return false;
    }

private:
    QWidget& m_opener;
};

} // namespace

void ReturnKeyboardOnClose(QWidget& window, QWidget& opener)
{
    window.installEventFilter(new KeyboardReturn(window, opener));
}

} // namespace nb::ui
