#pragma once

#include "ui/PickerForm.h"

namespace nb::ui {

// The picker window of module Heads: the shared picker window with its own layout.
class THeadForm : public PickerForm
{
    Q_OBJECT

public:
    THeadForm(Editor& editor, Dialogs& dialogs, QWidget* mainWindow)
        : PickerForm(MaleHeadsLayout(), editor, dialogs, mainWindow)
    {
    }
};

} // namespace nb::ui
