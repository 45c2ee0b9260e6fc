#pragma once

#include "ui/PickerForm.h"

namespace nb::ui {

// The picker window of module fbodies: the shared picker window with its own layout.
class TFBodyForm : public PickerForm
{
    Q_OBJECT

public:
    TFBodyForm(Editor& editor, Dialogs& dialogs, QWidget* mainWindow)
        : PickerForm(FemaleBodiesLayout(), editor, dialogs, mainWindow)
    {
    }
};

} // namespace nb::ui
