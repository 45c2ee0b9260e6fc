#include "ui/AccessibleWindow.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace nb::ui {
namespace {

constexpr const char* DialogProperty = "nbAccessibleDialog";
constexpr const char* FilteredProperty = "nbOffersShownChildren";
constexpr const char* HiddenProperty = "nbHiddenFromAssistiveTechnology";

// A container whose children are offered only while shown and not hidden on purpose: a page's
// navigation label that is not shown, or a caption that repeats its button, is not read out.
class ShownChildrenInterface : public QAccessibleWidget
{
public:
    ShownChildrenInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override { return static_cast<int>(Offered().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> offered = Offered();
        if (index < 0 || index >= offered.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(offered[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        return static_cast<int>(Offered().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // Qt's own list, less what is hidden; a window of its own is offered as one.
    QList<QWidget*> Offered() const
    {
        QList<QWidget*> offered;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !child->isHidden() &&
                !child->property(HiddenProperty).toBool())
                offered.push_back(child);
        }
        return offered;
    }
};

QAccessibleInterface* ShownChildrenFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(FilteredProperty).toBool())
        return nullptr;
    return new ShownChildrenInterface(widget, widget->property(DialogProperty).toBool()
                                                  ? QAccessible::Dialog
                                                  : QAccessible::Client);
}

// Qt keeps the first description it made of a widget: dropped, the next is made by the
// factory above, which Qt's list of factories is the only way to put before its own.
void OfferShownChildren(QWidget& widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(&ShownChildrenFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (widget.property(FilteredProperty).toBool())
        return;
    widget.setProperty(FilteredProperty, true);
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget)));
}

} // namespace

void MarkAsDialog(QWidget& window, const QString& name)
{
    if (!window.property(DialogProperty).toBool()) {
        window.setProperty(DialogProperty, true);
        // Made again as a dialog, even if it already offered only its shown children.
        window.setProperty(FilteredProperty, false);
        OfferShownChildren(window);
    }
    // Each change is announced.
    if (window.accessibleName() != name)
        window.setAccessibleName(name);
}

void HideFromAssistiveTechnology(QWidget& widget)
{
    widget.setProperty(HiddenProperty, true);
    if (QWidget* parent = widget.parentWidget())
        OfferShownChildren(*parent);
}

} // namespace nb::ui
