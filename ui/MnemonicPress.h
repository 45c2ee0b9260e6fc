#pragma once

class QAbstractButton;

namespace nb::ui {

// Makes the button's mnemonic (Alt and its underlined letter) click it at once, as a click of
// the mouse does. Qt's own handling shows the button pressed for 100 ms before it clicks
// (QAbstractButton::animateClick), which a player waits on. A mnemonic that several buttons
// share still moves the focus between them, as Qt does it.
void ClickAtOnceByMnemonic(QAbstractButton& button);

} // namespace nb::ui
