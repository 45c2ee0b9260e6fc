#pragma once

#include <vector>

namespace nb {
struct Catalogue;
}

namespace nb::ui {

class PickerForm;
class TAboutForm;
class TBackupsForm;
class TLookPreviewForm;

// The windows the main window's buttons and menus open. Each is made the first time it is asked
// for, so that the editor starts with its main window alone.
class SideWindows
{
public:
    // The picker of these parts.
    virtual PickerForm& PickerFor(const Catalogue& parts) = 0;
    // The pickers made so far, which must show a change of the parts worn.
    virtual std::vector<PickerForm*> MadePickers() const = 0;
    virtual TAboutForm& AboutForm() = 0;
    virtual TBackupsForm& BackupsForm() = 0;
    virtual TLookPreviewForm& LookPreviewForm() = 0;

protected:
    ~SideWindows() = default;
};

} // namespace nb::ui
