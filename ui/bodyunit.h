#pragma once

#include "ui/PickerForm.h"

namespace nb::ui {

// The picker window of module bodyunit: the shared picker window with its own layout.
class TBodyForm : public PickerForm
{
    Q_OBJECT

public:
    TBodyForm(Editor& editor, Dialogs& dialogs, QWidget* mainWindow)
        : PickerForm(MaleBodiesLayout(), editor, dialogs, mainWindow)
    {
    }
};

} // namespace nb::ui
