#include "ui/EditorWindows.h"

namespace nb::ui {

EditorWindows::EditorWindows(const std::string& programFolder, const UserPlaces& places,
                             Dialogs& dialogs)
    : Mainform(programFolder, places, dialogs),
      BodyForm(Mainform.GetEditor(), dialogs, &Mainform), AboutForm(&Mainform),
      HeadForm(Mainform.GetEditor(), dialogs, &Mainform),
      FHeadsForm(Mainform.GetEditor(), dialogs, &Mainform),
      FBodyForm(Mainform.GetEditor(), dialogs, &Mainform),
      BackupsForm(Mainform.GetEditor().State().ProgramFolder, &Mainform),
      LookPreviewForm(Mainform.GetEditor().State().ProgramFolder, &Mainform)
{
    Mainform.AttachWindows({&HeadForm, &FHeadsForm, &BodyForm, &FBodyForm}, &AboutForm,
                           &BackupsForm, &LookPreviewForm);
}

} // namespace nb::ui
