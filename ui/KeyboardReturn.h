#pragma once

class QWidget;

namespace nb::ui {

// When window closes while it has the keyboard, the keyboard goes back to opener, as a desktop's
// window manager would do; without one (offscreen, some compositors) it went nowhere, and keys
// and a controller's presses were lost until a window was clicked.
void ReturnKeyboardOnClose(QWidget& window, QWidget& opener);

} // namespace nb::ui
