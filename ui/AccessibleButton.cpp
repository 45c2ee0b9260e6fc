#include "ui/AccessibleButton.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace nb::ui {
namespace {

constexpr const char* ButtonProperty = "nbAccessibleButton";

// A picture or label that reacts to clicks: a button with a press action.
class ClickableInterface : public QAccessibleWidget
{
public:
    explicit ClickableInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface* ClickableFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(ButtonProperty).toBool())
        return nullptr;
    return new ClickableInterface(widget);
}

} // namespace

void MarkAsButton(QWidget& widget, const QString& name)
{
    // Qt's list of factories is the only way to give a widget class a role of its own.
    static const bool installed = [] {
        QAccessible::installFactory(&ClickableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!widget.property(ButtonProperty).toBool()) {
        widget.setProperty(ButtonProperty, true);
        // Qt keeps the first description it made of a widget (a label's setText makes one):
        // dropped, the next is made by the factory above.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget)));
    }
    widget.setAccessibleName(name);
}

} // namespace nb::ui
