#pragma once

#include "game/BackupList.h"
#include "savegame/SavedGameParts.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace nb::ui {

// File > Backups...: every backup the editor keeps, newest first, with its cause ("before Save
// Juni"), the backups one command kept as rows under that command, what each story character
// wears in a costume file's backup (head picture, head and body names), and Put back for the
// chosen one, which puts back every file of its command. A tool window of the main window; Esc and
// Close hide it. Listing and putting back are the main window's commands, so that their failures
// are shown as every command's are.
class TBackupsForm : public QWidget
{
    Q_OBJECT

public:
    using ListCommand = std::function<std::vector<Backup>()>;
    using PutBackCommand = std::function<void(const Backup&)>;
    using SavePartsCommand = std::function<SavedGameParts(const Backup&)>;

    // programFolder: where the head pictures lie (see LoadPartPicture).
    TBackupsForm(std::string programFolder, QWidget* mainWindow);

    // saveParts: what Trent wears in a saved game's backup, asked once per backup when it is
    // first chosen (the codec decodes it); none shows no parts for saves. A costume file's
    // backup is read when it is first chosen too (see ReadBackupParts).
    void SetCommands(ListCommand list, PutBackCommand putBack, SavePartsCommand saveParts = {});

    // Lists the backups afresh and shows the window, or brings it to the front.
    void Open();

    void PutBackClick();
    void CloseClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void ShowChosen();
    // Widens the columns that the rows now shown need wider; never narrows them.
    void WidenColumns();
    // The index in m_backups of the chosen row's backup (a command's row: its first), or -1.
    int ChosenRow() const;

    std::string m_programFolder;
    QWidget* m_mainWindow;
    ListCommand m_list;
    PutBackCommand m_putBack;
    SavePartsCommand m_saveParts;
    std::vector<Backup> m_backups;
    std::vector<bool> m_partsAsked; // per backup: its parts have been read or asked for
    bool m_placed = false;
    QTreeWidget* m_backupList = nullptr;
    QLabel* m_fileLabel = nullptr;
    QTreeWidget* m_partsList = nullptr;
    QPushButton* m_putBackButton = nullptr;
};

} // namespace nb::ui
