#pragma once

#include "ui/BackupsForm.h"
#include "ui/ControllerInput.h"
#include "ui/Fheads.h"
#include "ui/Heads.h"
#include "ui/LookPreviewForm.h"
#include "ui/Main.h"
#include "ui/SideWindows.h"
#include "ui/aboutunit.h"
#include "ui/bodyunit.h"
#include "ui/fbodies.h"

#include <filesystem>
#include <memory>
#include <string>

namespace nb::ui {

// All the editor's windows. The main window is made first and alone, so that it shows as soon
// as the editor's start-up has run; each other window is made, and wired, the first time it is
// asked for: the commands of the Backups window, the look preview and the pickers' parts from
// the game act on what the main window owns. They live as long as this object.
class EditorWindows final : public SideWindows
{
public:
    // places: where to look for the game off Windows (see UserPlacesFromEnvironment).
    EditorWindows(const std::string& programFolder, const UserPlaces& places, Dialogs& dialogs);

    THeadForm& HeadForm();
    TFHeadsForm& FHeadsForm();
    TBodyForm& BodyForm();
    TFBodyForm& FBodyForm();

    // SideWindows
    PickerForm& PickerFor(const Catalogue& parts) override;
    std::vector<PickerForm*> MadePickers() const override;
    TAboutForm& AboutForm() override;
    TBackupsForm& BackupsForm() override;
    TLookPreviewForm& LookPreviewForm() override;

    TMainform Mainform;
    // The controllers drive whichever window has the focus.
    ControllerInput Controller;

private:
    template <typename Form> Form& Picker(std::unique_ptr<Form>& made);

    Dialogs& m_dialogs;
    // After the main window, their parent, so that they go first.
    std::unique_ptr<THeadForm> m_headForm;
    std::unique_ptr<TFHeadsForm> m_fHeadsForm;
    std::unique_ptr<TBodyForm> m_bodyForm;
    std::unique_ptr<TFBodyForm> m_fBodyForm;
    std::unique_ptr<TAboutForm> m_aboutForm;
    std::unique_ptr<TBackupsForm> m_backupsForm;
    std::unique_ptr<TLookPreviewForm> m_lookPreviewForm;
};

} // namespace nb::ui
