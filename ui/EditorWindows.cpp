#include "ui/EditorWindows.h"

#include "catalogue/Catalogues.h"
#include "core/CostumeFile.h"
#include "game/BackupList.h"
#include "game/BackupPutBack.h"
#include "game/GameParts.h"
#include "savegame/SavedGameParts.h"
#include "ui/KeyboardReturn.h"
#include "ui/TryOnCommands.h"

#include <QMenuBar>
#include <initializer_list>

namespace nb::ui {

EditorWindows::EditorWindows(const std::string& programFolder, const UserPlaces& places,
                             Dialogs& dialogs)
    : Mainform(programFolder, places, dialogs),
      Controller(*Mainform.menuBar(),
                 {[this] { Mainform.SaveLabelClick(); }, [this] { Mainform.BackupsClick(); }},
                 dialogs, &Mainform),
      m_dialogs(dialogs)
{
    Mainform.AttachWindows(*this);
}

template <typename Form> Form& EditorWindows::Picker(std::unique_ptr<Form>& made)
{
    if (made == nullptr) {
        Editor& editor = Mainform.GetEditor();
        made = std::make_unique<Form>(editor, m_dialogs, &Mainform);
        const PartKind kind = made->Parts().Kind;
        made->SetGamePartsCommand([this, &editor, kind] {
            return PartsFromTheGame(kind, editor.WorkingFile(EditorCostumesName),
                                    Mainform.Game().LastLookup());
        });
        Mainform.TryingOn().WatchPicker(*made);
        ReturnKeyboardOnClose(*made, Mainform);
        made->KeepInSight(Mainform.TryingOn().TriedOnArea());
    }
    return *made;
}

THeadForm& EditorWindows::HeadForm()
{
    return Picker(m_headForm);
}

TFHeadsForm& EditorWindows::FHeadsForm()
{
    return Picker(m_fHeadsForm);
}

TBodyForm& EditorWindows::BodyForm()
{
    return Picker(m_bodyForm);
}

TFBodyForm& EditorWindows::FBodyForm()
{
    return Picker(m_fBodyForm);
}

PickerForm& EditorWindows::PickerFor(const Catalogue& parts)
{
    if (&parts == &FemaleHeads)
        return FHeadsForm();
    if (&parts == &MaleBodies)
        return BodyForm();
    if (&parts == &FemaleBodies)
        return FBodyForm();
    return HeadForm();
}

std::vector<PickerForm*> EditorWindows::MadePickers() const
{
    std::vector<PickerForm*> made;
    for (PickerForm* picker : std::initializer_list<PickerForm*>{
             m_headForm.get(), m_fHeadsForm.get(), m_bodyForm.get(), m_fBodyForm.get()}) {
        if (picker != nullptr)
            made.push_back(picker);
    }
    return made;
}

TAboutForm& EditorWindows::AboutForm()
{
    if (m_aboutForm == nullptr) {
        m_aboutForm = std::make_unique<TAboutForm>(&Mainform);
        ReturnKeyboardOnClose(*m_aboutForm, Mainform);
    }
    return *m_aboutForm;
}

TBackupsForm& EditorWindows::BackupsForm()
{
    if (m_backupsForm != nullptr)
        return *m_backupsForm;
    Editor& editor = Mainform.GetEditor();
    m_backupsForm = std::make_unique<TBackupsForm>(editor.State().ProgramFolder, &Mainform);
    ReturnKeyboardOnClose(*m_backupsForm, Mainform);
    m_backupsForm->SetCommands(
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
    return *m_backupsForm;
}

TLookPreviewForm& EditorWindows::LookPreviewForm()
{
    if (m_lookPreviewForm != nullptr)
        return *m_lookPreviewForm;
    m_lookPreviewForm =
        std::make_unique<TLookPreviewForm>(Mainform.GetEditor().State().ProgramFolder, &Mainform);
    ReturnKeyboardOnClose(*m_lookPreviewForm, Mainform);
    m_lookPreviewForm->SetApplyCommand([this](const Looks& looks) {
        Mainform.GuardDroppingChoice([&] { Mainform.Game().ApplyLooks(looks); });
    });
    return *m_lookPreviewForm;
}

} // namespace nb::ui
