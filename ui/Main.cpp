#include "ui/Main.h"

#include "catalogue/Catalogues.h"
#include "catalogue/LookPreview.h"
#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/LookFile.h"
#include "core/WorkingFolder.h"
#include "game/SteamEntry.h"
#include "platform/HostPath.h"
#include "savegame/SaveCurrentCostume.h"
#include "ui/AccessibleButton.h"
#include "ui/AccessibleWindow.h"
#include "ui/Artwork.h"
#include "ui/BackupsForm.h"
#include "ui/ClickLabel.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/LookPreviewForm.h"
#include "ui/PartPlaceholder.h"
#include "ui/PickerForm.h"
#include "ui/PickerLayout.h"
#include "ui/PictureBox.h"
#include "ui/PictureConversion.h"
#include "ui/SideWindows.h"
#include "ui/Theme.h"
#include "ui/TryOnCommands.h"
#include "ui/UnsavedMark.h"
#include "ui/aboutunit.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <random>

namespace nb::ui {
namespace {

constexpr QSize ClientSize{646, 521};
constexpr int SaveLabelWidth = 300;
constexpr int LabelHeight = 27;
// A game shows its own window only after a few seconds (a cold wine start took 4.5 s).
constexpr int StartBusyMs = 5000;
constexpr int GameWatchMs = 500;
// The button artwork's plate, with room for the focus ring's glow around it.
constexpr QRect ButtonRingArea{10, 12, 325, 82};

const QString LookFileFilter = QStringLiteral("Nebulark look (*.nblook)");

// The one local look file among what is dragged, or "" when there is none.
QString DraggedLookFile(const QMimeData* dragged)
{
    if (dragged == nullptr || !dragged->hasUrls() || dragged->urls().size() != 1)
        return {};
    const QUrl url = dragged->urls().front();
    if (!url.isLocalFile())
        return {};
    const QString file = url.toLocalFile();
    return QFileInfo(file).suffix().compare(QString::fromUtf8(LookFileExtension.data()),
                                            Qt::CaseInsensitive) == 0
               ? file
               : QString();
}

} // namespace

TMainform::TMainform(const std::string& programFolder, const UserPlaces& places, Dialogs& dialogs)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_places(places),
      m_editor(programFolder, *this, ChooseWorkingFolder(HostPath(programFolder), places.DataHome)),
      m_game(m_editor, places), m_play(m_editor, m_game),
      m_saveGame(m_editor, DefaultCodecBound, places)
{
    m_editor.SetOfferedParts(CatalogueOffers);
    setObjectName("Mainform");
    setWindowTitle("NB Character Editor");
    setAcceptDrops(true);
    BuildComponents();
    BuildMenus();
    BuildKeyboardAccess();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
    FormCreate();
}

TMainform::~TMainform()
{
    // The busy cursor is the application's, not the window's.
    if (m_startBusy)
        EndStartBusy();
}

void TMainform::BuildComponents()
{
    auto* client = new QWidget(this);
    client->setObjectName("Client");
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    const QRect whole(QPoint(0, 0), ClientSize);
    // The background picture over the pattern and the base figure behind the head and body,
    // drawn together by the build: less than half the pixels to read and no blending as the window
    // first shows.
    auto* background = new PictureBox("BgImage", whole, PictureBox::Fit::Stretch,
                                      PictureBox::Backdrop::Opaque, client);
    background->SetPixmap(Artwork("main-backdrop"));
    HideFromAssistiveTechnology(*background);

    const QPixmap buttonPlate = Artwork("button");
    const QFont labelFont = DisplayFont(LabelHeight);
    auto addButton = [&](const char* name, QRect geometry) {
        auto* button = new PictureBox(name, geometry, PictureBox::Fit::Stretch,
                                      PictureBox::Backdrop::Keyed, client);
        button->SetPixmap(buttonPlate);
        m_pointingHands.push_back(button);
        return button;
    };
    auto addLabel = [&](const char* name, const char* text, QPoint position) {
        auto* label = new ClickLabel(name, text, position, labelFont, client);
        m_pointingHands.push_back(label);
        // It names the button it lies on, which a screen reader says already.
        HideFromAssistiveTechnology(*label);
        return label;
    };

    // The object names are the design's: the Save and Exit buttons are Button4 and Image1.
    auto* headButton = addButton("Button1", {48, 64, 345, 105});
    auto* bodyButton = addButton("Button2", {48, 168, 345, 105});
    auto* headLabel = addLabel("HeadLabel", "Head", {196, 96});
    auto* bodyLabel = addLabel("BodyLabel", "Body", {195, 203});
    auto* title =
        new ClickLabel("TitleLabel", "Nebulark  Character editor", {104, 32}, labelFont, client);
    title->setWordWrap(true);
    title->SetCaption(title->text(), 237);
    // It reacts to nothing and lies over the top of the Head button.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_saveButton = addButton("Button4", {48, 272, 345, 105});
    m_savePlate = buttonPlate;
    m_saveLabel = addLabel("SaveLabel", "Save", {64, 307});
    m_saveButton->installEventFilter(this);
    m_saveLabel->installEventFilter(this);
    m_bodyImage = new PictureBox("BodyImage", {439, 96, 160, 375}, PictureBox::Fit::NaturalSize,
                                 PictureBox::Backdrop::Opaque, client);
    m_headImage = new PictureBox("HeadImage", {488, 42, HeadSide, HeadSide},
                                 PictureBox::Fit::Stretch, PictureBox::Backdrop::Opaque, client);
    auto* exitButton = addButton("Image1", {48, 376, 345, 105});
    auto* exitLabel = addLabel("ExitLabel", "Exit", {200, 408});

    connect(headButton, &PictureBox::clicked, this, &TMainform::Button1Click);
    connect(headLabel, &ClickLabel::clicked, this, &TMainform::HeadLabelClick);
    connect(bodyButton, &PictureBox::clicked, this, &TMainform::Button2Click);
    connect(bodyLabel, &ClickLabel::clicked, this, &TMainform::BodyLabelClick);
    connect(m_saveButton, &PictureBox::clicked, this, &TMainform::SaveLabelClick);
    connect(m_saveLabel, &ClickLabel::clicked, this, &TMainform::SaveLabelClick);
    connect(exitButton, &PictureBox::clicked, this, &TMainform::ExitLabelClick);
    connect(exitLabel, &ClickLabel::clicked, this, &TMainform::ExitLabelClick);
    m_tryOn = new TryOnCommands(
        m_editor, *this, *m_headImage, *m_bodyImage,
        [this](const std::function<void()>& handler) { GuardKeepingTryOn(handler); },
        std::random_device{}());
}

void TMainform::BuildMenus()
{
    QMenu* fileMenu = menuBar()->addMenu("&File");
    fileMenu->setObjectName("FileMenu");
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(addItem(fileMenu, "RestoreOriginalcostumes", "Restore Original costumes"),
            &QAction::triggered, this, &TMainform::RestoreOriginalcostumesClick);
    m_runNebulark = addItem(fileMenu, "RunNebulark", "Start Nebulark");
    connect(m_runNebulark, &QAction::triggered, this, &TMainform::RunNebularkClick);
    connect(addItem(fileMenu, "InstallforMultiplayer", "Install for Multiplayer"),
            &QAction::triggered, this, &TMainform::InstallforMultiplayerClick);
    fileMenu->addSeparator()->setObjectName("N2");
    connect(addItem(fileMenu, "Backups", "Backups\u2026"), &QAction::triggered, this,
            &TMainform::BackupsClick);
    connect(addItem(fileMenu, "AddToSteam", "Add to Steam\u2026"), &QAction::triggered, this,
            &TMainform::AddToSteamClick);
    connect(addItem(fileMenu, "RemoveFromSteam", "Remove from Steam"), &QAction::triggered, this,
            &TMainform::RemoveFromSteamClick);
    fileMenu->addSeparator()->setObjectName("N1");
    connect(addItem(fileMenu, "Exit", "Exit"), &QAction::triggered, this, &TMainform::ExitClick);

    QMenu* optionsMenu = menuBar()->addMenu("&Options");
    optionsMenu->setObjectName("OptionsMenu");
    m_saveToCostumes = addItem(optionsMenu, "SaveToCostumes", "Save to costumes");
    m_saveToaSave = addItem(optionsMenu, "SaveToaSave", "Save to a savegame");
    for (QAction* action : {m_saveToCostumes, m_saveToaSave})
        action->setCheckable(true);
    m_saveToCostumes->setChecked(true);
    connect(m_saveToCostumes, &QAction::triggered, this, &TMainform::SaveToCostumesClick);
    connect(m_saveToaSave, &QAction::triggered, this, &TMainform::SaveToaSaveClick);

    m_characterMenu = menuBar()->addMenu("&Character");
    m_characterMenu->setObjectName("CharacterMenu");
    auto* characters = new QActionGroup(m_characterMenu);
    for (const Character& character : CharacterTable) {
        const QString caption = QString::fromUtf8(
            character.MenuCaption.data(), static_cast<qsizetype>(character.MenuCaption.size()));
        QAction* item = addItem(m_characterMenu, qPrintable(caption), caption);
        item->setCheckable(true);
        characters->addAction(item);
        connect(item, &QAction::triggered, this, [this, &character] { CharacterClick(character); });
    }
    m_tryOn->AddMenuItems(*m_characterMenu);

    // The look commands are a list of their own, after the character they mostly act on.
    QMenu* looksMenu = menuBar()->addMenu("&Looks");
    looksMenu->setObjectName("LooksMenu");
    connect(addItem(looksMenu, "ExportLooks", "Export looks\u2026"), &QAction::triggered, this,
            &TMainform::ExportLooksClick);
    connect(addItem(looksMenu, "ImportLooks", "Import looks\u2026"), &QAction::triggered, this,
            &TMainform::ImportLooksClick);
    connect(addItem(looksMenu, "CopyLookCode", "Copy look code"), &QAction::triggered, this,
            &TMainform::CopyLookCodeClick);
    connect(addItem(looksMenu, "CopyAllLookCodes", "Copy look code of all characters"),
            &QAction::triggered, this, &TMainform::CopyAllLookCodesClick);
    connect(addItem(looksMenu, "PasteLookCode", "Paste look code"), &QAction::triggered, this,
            &TMainform::PasteLookCodeClick);

    QMenu* helpMenu = menuBar()->addMenu("&Help");
    helpMenu->setObjectName("HelpMenu");
    connect(addItem(helpMenu, "About1", "About"), &QAction::triggered, this,
            &TMainform::About1Click);
}

// Head, Body, Save and Exit in that order for Tab, each named for screen readers, which hear
// none of their labels. Ctrl+S saves, Ctrl+Z undoes a part taken, wherever the focus is in this
// window.
void TMainform::BuildKeyboardAccess()
{
    const struct
    {
        const char* button;
        const char* name;
    } stops[] = {{"Button1", "Head"}, {"Button2", "Body"}, {"Button4", "Save"}, {"Image1", "Exit"}};
    PictureBox* before = nullptr;
    for (const auto& stop : stops) {
        auto* button = centralWidget()->findChild<PictureBox*>(stop.button);
        button->MakeKeyboardButton(ButtonRingArea);
        MarkAsButton(*button, stop.name);
        if (before != nullptr)
            setTabOrder(before, button);
        before = button;
    }
    // The window opens with no button focused, so the first Tab goes to Head.
    centralWidget()->setFocus(Qt::OtherFocusReason);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &TMainform::SaveLabelClick);
    // Undo and redo the parts taken since the costume was loaded, with both usual redo keys.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
            [this] { Guard([this] { m_editor.Undo(); }); });
    for (const QKeyCombination redo : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})
        connect(new QShortcut(QKeySequence(redo), this), &QShortcut::activated, this,
                [this] { Guard([this] { m_editor.Redo(); }); });
}

// The Character menu's check is on the character the editor edits, whatever chose it.
void TMainform::ShowCurrentCharacter()
{
    const QList<QAction*> items = m_characterMenu->actions();
    for (std::size_t i = 0; i < CharacterTable.size(); ++i) {
        if (CharacterTable[i].Key == m_editor.State().CharacterName)
            items[static_cast<qsizetype>(i)]->setChecked(true);
    }
}

void TMainform::AttachWindows(SideWindows& windows)
{
    m_windows = &windows;
}

void TMainform::Guard(const std::function<void()>& handler)
{
    // Any command drops a random look not taken: it was only tried on.
    GuardKeepingTryOn([&] {
        m_tryOn->DropRandomLook();
        handler();
    });
}

void TMainform::GuardKeepingTryOn(const std::function<void()>& handler)
{
    Guarded(m_dialogs, this, handler);
    ShowCurrentCharacter();
    // A handler may have changed the parts worn, even one that failed half-way.
    if (m_windows != nullptr)
        for (PickerForm* picker : m_windows->MadePickers())
            picker->MarkCurrentPart();
}

void TMainform::GuardDroppingChoice(const std::function<void()>& handler)
{
    Guard([&] {
        if (m_editor.SettleUnsavedChoice([this] { SaveNow(); }))
            handler();
    });
}

void TMainform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_pointingHands.empty() && windowHandle() != nullptr)
        windowHandle()->installEventFilter(this);
}

// Where the pointer already lies over a button as the window shows, the hand is read from the
// cursor theme there and then; set after the first exposure, whose paint runs within it, it no
// longer holds back the window's first picture.
void TMainform::ShowPointingHands()
{
    for (QWidget* widget : m_pointingHands)
        widget->setCursor(Qt::PointingHandCursor);
    m_pointingHands.clear();
}

bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TMainform::ShowPointingHands, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::ToolTip && (watched == m_saveButton || watched == m_saveLabel)) {
        // Nothing thrown here may reach Qt's event loop.
        std::string target;
        try {
            target = SaveTarget(m_editor.State(), m_game, m_saveGame);
        } catch (const std::exception& error) {
            target = error.what();
        }
        const std::string unsaved = m_editor.UnsavedChoiceText();
        if (!unsaved.empty())
            target += "\n" + unsaved;
        static_cast<QWidget*>(watched)->setToolTip(QString::fromStdString(target));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainform::FormCreate()
{
    Guard([this] { m_editor.Start(); });
}

void TMainform::OpenPicker(PartKind kind)
{
    if (m_windows != nullptr)
        m_windows->PickerFor(CatalogueFor(kind, m_editor.State().Gender)).Open();
}

void TMainform::Button1Click()
{
    Guard([this] { OpenPicker(PartKind::Head); });
}

void TMainform::HeadLabelClick()
{
    Button1Click();
}

void TMainform::Button2Click()
{
    Guard([this] { OpenPicker(PartKind::Body); });
}

void TMainform::BodyLabelClick()
{
    Button2Click();
}

void TMainform::SaveLabelClick()
{
    Guard([this] { SaveNow(); });
}

void TMainform::SaveNow()
{
    SaveCurrentCostume(m_editor.State(), *this, m_game, m_play, m_saveGame);
}

// Through the close event, which asks before an unsaved choice is dropped.
void TMainform::ExitLabelClick()
{
    close();
}

void TMainform::ExitClick()
{
    close();
}

void TMainform::CharacterClick(const Character& character)
{
    GuardDroppingChoice(
        [this, &character] { m_editor.SelectCharacter(character.Key, character.Gender); });
}

void TMainform::RestoreOriginalcostumesClick()
{
    GuardDroppingChoice([this] { m_game.RestoreOriginalCostumes(); });
}

void TMainform::RunNebularkClick()
{
    bool started = false;
    Guard([this, &started] { started = m_play.Start(); });
    if (started)
        WatchStartedGame();
}

// Start Nebulark stays greyed while the game runs, and the first seconds show the busy cursor.
// A start that ended with an error is told, and the next way to start the game tried.
void TMainform::WatchStartedGame()
{
    if (m_gameWatch == nullptr) {
        m_gameWatch = new QTimer(this);
        m_gameWatch->setInterval(GameWatchMs);
        connect(m_gameWatch, &QTimer::timeout, this, [this] {
            if (m_play.Running())
                return;
            // Stopped while a message waits for OK, so that it is told once.
            m_gameWatch->stop();
            EndStartBusy();
            bool startedAgain = false;
            Guard([this, &startedAgain] { startedAgain = m_play.FollowStart(); });
            if (startedAgain) {
                m_gameWatch->start();
                return;
            }
            m_runNebulark->setEnabled(true);
        });
        m_startBusyTimer = new QTimer(this);
        m_startBusyTimer->setSingleShot(true);
        m_startBusyTimer->setInterval(StartBusyMs);
        connect(m_startBusyTimer, &QTimer::timeout, this, &TMainform::EndStartBusy);
    }
    m_runNebulark->setEnabled(false);
    m_gameWatch->start();
    if (!m_startBusy) {
        m_startBusy = true;
        SetBusy(true);
    }
    m_startBusyTimer->start();
}

void TMainform::EndStartBusy()
{
    m_startBusyTimer->stop();
    if (!m_startBusy)
        return;
    m_startBusy = false;
    SetBusy(false);
}

void TMainform::InstallforMultiplayerClick()
{
    Guard([this] { m_game.InstallMultiplayerTemplate(); });
}

void TMainform::SaveToCostumesClick()
{
    GuardDroppingChoice([this] { m_saveGame.LeaveSaveGameMode(); });
    ShowSaveMode();
}

void TMainform::SaveToaSaveClick()
{
    GuardDroppingChoice([this] { m_saveGame.EnterSaveGameMode(); });
    ShowSaveMode();
}

// A checkable item checks itself when chosen, also when the command then did not run.
void TMainform::ShowSaveMode()
{
    const std::string& mode = m_editor.State().SaveMode;
    SetSaveModeChecks(mode == CostumesMode, mode == SaveFileMode);
}

void TMainform::BackupsClick()
{
    if (m_windows != nullptr)
        m_windows->BackupsForm().Open();
}

void TMainform::AddToSteamClick()
{
    Guard([this] { ShowMessage(AddToSteam({m_places, m_editor.ProgramFile("")}).Message); });
}

void TMainform::RemoveFromSteamClick()
{
    Guard([this] { ShowMessage(RemoveFromSteam({m_places, m_editor.ProgramFile("")}).Message); });
}

void TMainform::ExportLooksClick()
{
    Guard([this] {
        const Looks looks = EditorCostumeLooks(m_editor.WorkingFile(EditorCostumesName));
        const QString proposed = QString::fromStdString(
            PathText(m_places.Home / ("Nebulark looks." + std::string(LookFileExtension))));
        const std::optional<QString> chosen = m_dialogs.AskSaveFile(
            this, LookFileFilter, QString::fromUtf8(LookFileExtension.data()), proposed);
        if (!chosen)
            return;
        const std::filesystem::path file = Utf8Path(chosen->toStdString());
        WriteLookFile(file, looks);
        ShowMessage("The looks of the six characters were written to " +
                    ShownPath(file, m_places.Home) +
                    ".\nA friend opens the file with Looks > Import looks\u2026");
    });
}

void TMainform::ImportLooksClick()
{
    const std::optional<QString> chosen =
        m_dialogs.AskOpenFile(this, LookFileFilter, QString::fromUtf8(LookFileExtension.data()),
                              QString::fromStdString(PathText(m_places.Home)));
    if (chosen)
        OpenLookFile(Utf8Path(chosen->toStdString()));
}

void TMainform::OpenLookFile(const std::filesystem::path& file)
{
    Guard([&] {
        ShowLookPreview(ReadLookFile(file),
                        '"' + QString::fromStdString(PathText(file.filename())) + '"');
    });
}

void TMainform::CopyLookCodeClick()
{
    Guard([this] {
        PutLookCodeOnClipboard({ShownLook(m_editor)}, m_editor.State().CharacterName + "'s");
    });
}

void TMainform::CopyAllLookCodesClick()
{
    Guard([this] {
        PutLookCodeOnClipboard(EditorCostumeLooks(m_editor.WorkingFile(EditorCostumesName)),
                               "The six characters'");
    });
}

void TMainform::PutLookCodeOnClipboard(const Looks& looks, const std::string& whose)
{
    const std::string code = LookCode(looks);
    QGuiApplication::clipboard()->setText(QString::fromStdString(code));
    ShowMessage(whose +
                " look code is on the clipboard; paste it where your friends read it. "
                "They use it with Looks > Paste look code.\n\n" +
                code);
}

void TMainform::PasteLookCodeClick()
{
    Guard([this] {
        const QString text = QGuiApplication::clipboard()->text();
        if (text.trimmed().isEmpty()) {
            ShowMessage("The clipboard holds no text. Copy a look code, then paste it again.");
            return;
        }
        ShowLookPreview(ReadLooks(text.toStdString()), "the clipboard");
    });
}

void TMainform::ShowLookPreview(const Looks& looks, const QString& source)
{
    if (m_windows == nullptr)
        return;
    // Rows first: looks that cannot be shown leave the preview unmade.
    std::vector<LookPreviewRow> rows =
        PreviewLooks(looks, m_editor.WorkingFile(EditorCostumesName));
    m_windows->LookPreviewForm().Open(std::move(rows), source);
}

void TMainform::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedLookFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainform::dropEvent(QDropEvent* event)
{
    const QString file = DraggedLookFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    OpenLookFile(Utf8Path(file.toStdString()));
}

void TMainform::About1Click()
{
    if (m_windows == nullptr)
        return;
    TAboutForm& about = m_windows->AboutForm();
    about.SetWorkingOn(
        QString::fromStdString(EditedSave(m_editor.State(), m_saveGame, m_places.Home)));
    about.Open();
}

void TMainform::closeEvent(QCloseEvent* event)
{
    bool leave = false;
    Guard([&] { leave = m_editor.SettleUnsavedChoice([this] { SaveNow(); }); });
    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

void TMainform::ShowHeadPicture(Picture picture)
{
    m_headImage->SetPixmap(ToPixmap(std::move(picture)));
    m_headImage->setToolTip({});
}

void TMainform::ShowHeadPlaceholder(const std::string& nickname)
{
    const QString name = QString::fromStdString(nickname);
    m_headImage->SetPixmap(PartPlaceholder(name, m_headImage->size(), devicePixelRatioF()));
    m_headImage->setToolTip(name);
}

void TMainform::ShowBodyPlaceholder(const std::string& nickname)
{
    const QString name = QString::fromStdString(nickname);
    m_bodyImage->SetPixmap(PartPlaceholder(name, m_bodyImage->size(), devicePixelRatioF()));
    m_bodyImage->setToolTip(name);
}

void TMainform::ShowTriedOn(bool head, bool body)
{
    m_tryOn->ShowTriedOn(head, body);
}

int TMainform::HeadDecodeSize() const
{
    return ui::HeadDecodeSize();
}

void TMainform::ShowBodyPicture(Picture picture)
{
    m_bodyImage->SetPixmap(ToPixmap(std::move(picture)));
    m_bodyImage->setToolTip({});
}

void TMainform::SetSaveCaption(const std::string& caption)
{
    m_saveLabel->SetCaption(QString::fromStdString(caption), SaveLabelWidth);
    m_saveButton->setAccessibleName(m_saveLabel->text());
}

void TMainform::ShowMessage(const std::string& text)
{
    m_dialogs.ShowMessage(this, QString::fromStdString(text));
}

void TMainform::SetSaveModeChecks(bool costumes, bool saveFile)
{
    m_saveToCostumes->setChecked(costumes);
    m_saveToaSave->setChecked(saveFile);
}

void TMainform::SetCharacterMenuEnabled(bool enabled)
{
    m_characterMenu->setEnabled(enabled);
}

bool TMainform::AskToContinue(const std::string& question)
{
    return m_dialogs.AskToContinue(this, QString::fromStdString(question));
}

UnsavedAnswer TMainform::AskAboutUnsavedChoice(const std::string& question,
                                               const std::string& saveButton)
{
    return m_dialogs.AskAboutUnsavedChoice(this, QString::fromStdString(question),
                                           QString::fromStdString(saveButton));
}

void TMainform::ShowUnsavedMark(bool unsaved)
{
    // Drawn when first needed: the editor starts with nothing unsaved.
    if (unsaved && m_markedSavePlate.isNull())
        m_markedSavePlate = WithUnsavedMark(m_savePlate);
    m_saveButton->SetPixmap(unsaved ? m_markedSavePlate : m_savePlate);
    m_saveButton->setAccessibleDescription(unsaved ? QStringLiteral("Not saved yet") : QString());
}

std::optional<std::string> TMainform::AskSaveGameFile(const std::string& startFolder)
{
    const auto file =
        m_dialogs.AskOpenFile(this, QStringLiteral("Nebulark Saved Game (*.nb)"),
                              QStringLiteral("nb"), QString::fromStdString(startFolder));
    if (!file)
        return std::nullopt;
    return file->toStdString();
}

void TMainform::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainform::WhileBusy()
{
    // Paint, but take no clicks: one would start another operation inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 30);
}

} // namespace nb::ui
