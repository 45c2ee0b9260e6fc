#include "ui/EditorWindows.h"

#include "core/CostumeFile.h"
#include "game/BackupList.h"
#include "game/BackupPutBack.h"
#include "game/GameParts.h"
#include "savegame/SavedGameParts.h"

#include <QMenuBar>
#include <initializer_list>

namespace nb::ui {

EditorWindows::EditorWindows(const std::string& programFolder, const UserPlaces& places,
                             Dialogs& dialogs)
    : Mainform(programFolder, places, dialogs), BodyForm(Mainform.GetEditor(), dialogs, &Mainform),
      AboutForm(&Mainform), HeadForm(Mainform.GetEditor(), dialogs, &Mainform),
      FHeadsForm(Mainform.GetEditor(), dialogs, &Mainform),
      FBodyForm(Mainform.GetEditor(), dialogs, &Mainform),
      BackupsForm(Mainform.GetEditor().State().ProgramFolder, &Mainform),
      LookPreviewForm(Mainform.GetEditor().State().ProgramFolder, &Mainform),
      Controller(*Mainform.menuBar(),
                 {[this] { Mainform.SaveLabelClick(); }, [this] { Mainform.BackupsClick(); }},
                 dialogs, &Mainform)
{
    Editor& editor = Mainform.GetEditor();
    const std::initializer_list<PickerForm*> pickers{&HeadForm, &FHeadsForm, &BodyForm, &FBodyForm};
    Mainform.AttachWindows(pickers, &AboutForm, &BackupsForm, &LookPreviewForm);
    for (PickerForm* picker : pickers) {
        const PartKind kind = picker->Parts().Kind;
        picker->SetGamePartsCommand([this, &editor, kind] {
            return PartsFromTheGame(kind, editor.WorkingFile(EditorCostumesName),
                                    Mainform.Game().LastLookup());
        });
    }
    LookPreviewForm.SetApplyCommand([this](const Looks& looks) {
        Mainform.GuardDroppingChoice([&] { Mainform.Game().ApplyLooks(looks); });
    });
    BackupsForm.SetCommands(
        [this, &editor] {
            std::vector<Backup> listed;
            Mainform.Guard([&] {
                listed = ListBackups(FindBackupPlaces(editor, Mainform.Places(),
                                                      Mainform.SaveGame().ChosenSave(), Mainform));
            });
            return listed;
        },
        [this, &editor](const Backup& backup) {
            Mainform.GuardDroppingChoice(
                [&] { PutBackBackup(editor, Mainform.Game(), Mainform.Play(), backup); });
        },
        [&editor](const Backup& backup) {
            return ReadSavedGameParts(editor, backup.File, DefaultCodecBound);
        });
}

} // namespace nb::ui
