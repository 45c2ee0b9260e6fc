#pragma once

#include <functional>

class QWidget;

namespace nb::ui {

class Dialogs;

// Runs one event handler. A failure (an EditorError or any other exception) is shown in the
// error box over parent and ends the handler there; the window stays usable. Nothing escapes
// into Qt's event loop.
void Guarded(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

} // namespace nb::ui
