#include "ui/Guard.h"

#include "ui/Dialogs.h"

#include <exception>

namespace nb::ui {

void Guarded(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs.ShowError(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs.ShowError(parent, QStringLiteral("An unexpected error occurred."));
    }
}

} // namespace nb::ui
