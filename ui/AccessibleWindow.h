#pragma once

#include <QString>

class QWidget;

namespace nb::ui {

// Tells assistive technology that window is a dialog called name: a screen reader says
// "name, dialog" as it opens, whatever the window's title. Of its own widgets only those shown
// and not hidden by HideFromAssistiveTechnology are offered. Later calls change only the name.
void MarkAsDialog(QWidget& window, const QString& name);

// Keeps widget out of what assistive technology is offered, while it stays shown and takes
// clicks as before: a label that repeats the name of the button it lies on, a decoration. Its
// parent is then offered as a plain container, or as the dialog MarkAsDialog made it.
void HideFromAssistiveTechnology(QWidget& widget);

} // namespace nb::ui
