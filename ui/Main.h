#pragma once

#include "core/CharacterTable.h"
#include "core/Editor.h"
#include "core/EditorView.h"
#include "core/LookText.h"
#include "core/PartPicture.h"
#include "game/GameInstallation.h"
#include "game/GamePlay.h"
#include "savegame/SaveGameSession.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTimer;

namespace nb::ui {

class ClickLabel;
class Dialogs;
class PictureBox;
class SideWindows;
class TryOnCommands;

// The main window: Trent's (or the chosen character's) head and body over the base figure,
// the Head, Body, Save and Exit buttons and the menu bar. It owns the editor, the game
// installation and the saved-game mode, and shows what the editor tells it.
class TMainform final : public QMainWindow, public EditorView
{
    Q_OBJECT

public:
    // Creating the window runs the editor's start-up; a failure there is shown in the error box
    // and the window opens all the same.
    // places: where to look for the game off Windows (see UserPlacesFromEnvironment).
    TMainform(const std::string& programFolder, const UserPlaces& places, Dialogs& dialogs);

    ~TMainform() override;

    Editor& GetEditor() { return m_editor; }
    // What the commands of the windows beside this one act on.
    GameInstallation& Game() { return m_game; }
    GamePlay& Play() { return m_play; }
    SaveGameSession& SaveGame() { return m_saveGame; }
    const UserPlaces& Places() const { return m_places; }

    // Runs a command of this window's or of one beside it: what it throws goes to the error
    // box, then the window shows the character's parts as they are now.
    void Guard(const std::function<void()>& handler);

    // Parts tried on: a picker's pointed part and the random look.
    TryOnCommands& TryingOn() { return *m_tryOn; }

    // Runs a command that would drop the shown parts (another character, Restore, Put back,
    // Apply, a change of the Save mode) as Guard does; while a choice is unsaved, the player
    // is asked first, and Cancel or a Save that did not write leaves the command unrun.
    void GuardDroppingChoice(const std::function<void()>& handler);

    // The windows the buttons and the menus open, made after this one when first asked for
    // (their commands are wired by EditorWindows).
    void AttachWindows(SideWindows& windows);

    // Reads a look file and shows it in the preview (Import looks..., a file dropped on the
    // window, the file named on the command line); what fails is shown in the error box.
    void OpenLookFile(const std::filesystem::path& file);

    // The handlers the window's design binds.
    void FormCreate();
    void Button1Click();
    void HeadLabelClick();
    void Button2Click();
    void BodyLabelClick();
    void SaveLabelClick();
    void ExitLabelClick();
    void ExitClick();
    void CharacterClick(const Character& character);
    void RestoreOriginalcostumesClick();
    void RunNebularkClick();
    void InstallforMultiplayerClick();
    void BackupsClick();
    void AddToSteamClick();
    void RemoveFromSteamClick();
    void ExportLooksClick();
    void ImportLooksClick();
    void CopyLookCodeClick();
    void CopyAllLookCodesClick();
    void PasteLookCodeClick();
    void SaveToCostumesClick();
    void SaveToaSaveClick();
    void About1Click();

    // EditorView
    void ShowHeadPicture(Picture picture) override;
    void ShowBodyPicture(Picture picture) override;
    void ShowHeadPlaceholder(const std::string& nickname) override;
    void ShowBodyPlaceholder(const std::string& nickname) override;
    void ShowTriedOn(bool head, bool body) override;
    int HeadDecodeSize() const override;
    void SetSaveCaption(const std::string& caption) override;
    void ShowMessage(const std::string& text) override;
    void SetSaveModeChecks(bool costumes, bool saveFile) override;
    void SetCharacterMenuEnabled(bool enabled) override;
    std::optional<std::string> AskSaveGameFile(const std::string& startFolder) override;
    bool AskToContinue(const std::string& question) override;
    UnsavedAnswer AskAboutUnsavedChoice(const std::string& question,
                                        const std::string& saveButton) override;
    void ShowUnsavedMark(bool unsaved) override;
    void SetBusy(bool busy) override;
    void WhileBusy() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The buttons' pointing hand is set once the window is first drawn (see ShowPointingHands).
    void showEvent(QShowEvent* event) override;
    // A look file dragged over the window may be dropped on it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The Save button's and label's tooltip is filled in as it is about to show: which file a
    // Save would write now (see SaveTarget). The window's first exposure sets the pointing hand.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildComponents();
    void BuildMenus();
    void BuildKeyboardAccess();
    void ShowCurrentCharacter();
    // Guard without dropping a random look: for the commands that take or draw one.
    void GuardKeepingTryOn(const std::function<void()>& handler);
    void SaveNow();
    void ShowSaveMode();
    void OpenPicker(PartKind kind);
    void WatchStartedGame();
    void EndStartBusy();
    void ShowLookPreview(const Looks& looks, const QString& source);
    void PutLookCodeOnClipboard(const Looks& looks, const std::string& whose);
    void ShowPointingHands();

    Dialogs& m_dialogs;
    UserPlaces m_places;
    Editor m_editor;
    GameInstallation m_game;
    GamePlay m_play;
    SaveGameSession m_saveGame;
    SideWindows* m_windows = nullptr;
    PictureBox* m_headImage = nullptr;
    PictureBox* m_bodyImage = nullptr;
    PictureBox* m_saveButton = nullptr;
    QPixmap m_savePlate;
    QPixmap m_markedSavePlate;
    ClickLabel* m_saveLabel = nullptr;
    QAction* m_saveToCostumes = nullptr;
    QAction* m_saveToaSave = nullptr;
    QAction* m_runNebulark = nullptr;
    QTimer* m_gameWatch = nullptr;
    QTimer* m_startBusyTimer = nullptr;
    bool m_startBusy = false;
    QMenu* m_characterMenu = nullptr;
    TryOnCommands* m_tryOn = nullptr;
    // The buttons and labels that show the pointing hand, until it is set.
    std::vector<QWidget*> m_pointingHands;
};

} // namespace nb::ui
