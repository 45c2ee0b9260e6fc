#pragma once

#include "ui/PickerForm.h"

namespace nb::ui {

// The picker window of module Fheads: the shared picker window with its own layout.
class TFHeadsForm : public PickerForm
{
    Q_OBJECT

public:
    TFHeadsForm(Editor& editor, Dialogs& dialogs, QWidget* mainWindow)
        : PickerForm(FemaleHeadsLayout(), editor, dialogs, mainWindow)
    {
    }
};

} // namespace nb::ui
