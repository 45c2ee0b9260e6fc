#include "ui/MnemonicPress.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace nb::ui {
namespace {

// Owned by its button. A button receives shortcut events only for its own mnemonic.
class MnemonicClick : public QObject
{
public:
    explicit MnemonicClick(QAbstractButton& button) : QObject(&button), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_button || event->type() != QEvent::Shortcut ||
            static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        m_button.click();
        return true;
    }

private:
    QAbstractButton& m_button;
};

} // namespace

void ClickAtOnceByMnemonic(QAbstractButton& button)
{
    button.installEventFilter(new MnemonicClick(button));
}

} // namespace nb::ui
