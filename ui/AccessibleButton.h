#pragma once

#include <QString>

class QWidget;

namespace nb::ui {

// Tells assistive technology that widget is a button called name: a screen reader says
// "name, button", and its press action emits the widget's clicked() signal, as a click does.
// The widget must have a clicked() signal. Later calls change only the name.
void MarkAsButton(QWidget& widget, const QString& name);

} // namespace nb::ui
