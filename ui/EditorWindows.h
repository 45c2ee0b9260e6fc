#pragma once

#include "ui/BackupsForm.h"
#include "ui/ControllerInput.h"
#include "ui/Fheads.h"
#include "ui/Heads.h"
#include "ui/LookPreviewForm.h"
#include "ui/Main.h"
#include "ui/aboutunit.h"
#include "ui/bodyunit.h"
#include "ui/fbodies.h"

#include <filesystem>
#include <string>

namespace nb::ui {

// All the editor's windows, created in their design order: the main window first, so that its
// start-up runs before any picker fills its first page, then wired together: the commands of the
// Backups window, the look preview and the pickers' parts from the game act on what the main
// window owns. They live as long as this object.
struct EditorWindows
{
    // places: where to look for the game off Windows (see UserPlacesFromEnvironment).
    EditorWindows(const std::string& programFolder, const UserPlaces& places, Dialogs& dialogs);

    TMainform Mainform;
    TBodyForm BodyForm;
    TAboutForm AboutForm;
    THeadForm HeadForm;
    TFHeadsForm FHeadsForm;
    TFBodyForm FBodyForm;
    TBackupsForm BackupsForm;
    TLookPreviewForm LookPreviewForm;
    // The controllers drive whichever of these has the focus.
    ControllerInput Controller;
};

} // namespace nb::ui
