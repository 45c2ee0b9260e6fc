#include "ui/BackupsForm.h"

#include "core/EditorError.h"
#include "core/PartPicture.h"
#include "platform/HostPath.h"
#include "ui/AccessibleWindow.h"
#include "ui/GameModeFrame.h"
#include "ui/MnemonicPress.h"
#include "ui/PartPlaceholder.h"
#include "ui/PickerLayout.h"
#include "ui/PictureConversion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nb::ui {
namespace {

constexpr int IconSide = 40;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTreeWidget* NewList(const char* name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

TBackupsForm::TBackupsForm(std::string programFolder, QWidget* mainWindow)
    // A tool window of the main window: no taskbar entry of its own, always above it.
    : QWidget(mainWindow, Qt::Tool), m_programFolder(std::move(programFolder)),
      m_mainWindow(mainWindow)
{
    setObjectName("BackupsForm");
    setWindowTitle("Backups");
    MarkAsDialog(*this, "Backups");
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(940, 520);

    auto* intro = new QLabel(
        "Every backup the editor keeps, newest first. Choose one and press Put back to make it "
        "the file again; the file as it is now is kept as a backup first.",
        this);
    intro->setWordWrap(true);
    m_backupList = NewList("BackupList", {"Kept at", "Cause", "Backup of", "Backup"}, this);
    // The backups of one command are rows under it.
    m_backupList->setRootIsDecorated(true);
    m_backupList->setItemsExpandable(false);
    // Sized to the rows shown, not by measuring every row of a long list; see WidenColumns.
    m_backupList->header()->setResizeContentsPrecision(0);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName("FileLabel");
    m_fileLabel->setWordWrap(true);
    m_fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_partsList = NewList("PartsList", {"Character", "Head", "Body"}, this);
    m_partsList->setIconSize({IconSide, IconSide});
    m_partsList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_partsList->setSelectionMode(QAbstractItemView::NoSelection);
    m_putBackButton = new QPushButton("&Put back", this);
    m_putBackButton->setObjectName("PutBackButton");
    auto* closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("CloseButton");
    ClickAtOnceByMnemonic(*m_putBackButton);
    ClickAtOnceByMnemonic(*closeButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_putBackButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_backupList, 1);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_partsList, 1);
    layout->addLayout(buttons);
    setTabOrder(m_backupList, m_partsList);
    setTabOrder(m_partsList, m_putBackButton);
    setTabOrder(m_putBackButton, closeButton);
    // Laid out now, so that its parts have their places before it is first shown.
    layout->activate();

    connect(m_backupList, &QTreeWidget::currentItemChanged, this, &TBackupsForm::ShowChosen);
    connect(m_backupList->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TBackupsForm::WidenColumns);
    connect(m_putBackButton, &QPushButton::clicked, this, &TBackupsForm::PutBackClick);
    connect(closeButton, &QPushButton::clicked, this, &TBackupsForm::CloseClick);
}

void TBackupsForm::SetCommands(ListCommand list, PutBackCommand putBack, SavePartsCommand saveParts)
{
    m_list = std::move(list);
    m_putBack = std::move(putBack);
    m_saveParts = std::move(saveParts);
}

void TBackupsForm::Open()
{
    PanelInGameMode(*this);
    if (!m_placed) {
        move(m_mainWindow->frameGeometry().center() - rect().center());
        m_placed = true;
    }
    Fill();
    show();
    raise();
    activateWindow();
    m_backupList->setFocus();
}

void TBackupsForm::Fill()
{
    // The chosen backup stays chosen when it is still there.
    const int chosen = ChosenRow();
    const std::filesystem::path chosenFile =
        chosen >= 0 ? m_backups[static_cast<std::size_t>(chosen)].File : std::filesystem::path();
    m_backups = m_list ? m_list() : std::vector<Backup>{};
    m_partsAsked.assign(m_backups.size(), false);
    m_backupList->clear();
    QTreeWidgetItem* toChoose = nullptr;
    const auto row = [&](std::size_t index, QTreeWidgetItem* command) {
        const Backup& backup = m_backups[index];
        const QStringList columns{
            Text(backup.Time), command == nullptr ? Text(backup.Cause) : QString(),
            Text(BackedUpFileName(backup.Of)) + ": " + Text(PathText(backup.Original.filename())),
            Text(PathText(backup.File.filename())) + (backup.FirstTime ? " (kept once)" : "")};
        auto* item = command == nullptr ? new QTreeWidgetItem(m_backupList, columns)
                                        : new QTreeWidgetItem(command, columns);
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(index));
        item->setToolTip(3, Text(PathText(backup.File)));
        if (toChoose == nullptr && backup.File == chosenFile)
            toChoose = item;
    };
    // ListBackups puts the backups of one command next to each other.
    for (std::size_t first = 0; first < m_backups.size();) {
        std::size_t end = first + 1;
        while (end < m_backups.size() && m_backups[first].Command != 0 &&
               m_backups[end].Command == m_backups[first].Command)
            ++end;
        // A command that changed one file is one row; one that changed more heads its rows.
        if (m_backups[first].CommandFiles.size() < 2) {
            row(first, nullptr);
        } else {
            QStringList files;
            for (const std::filesystem::path& file : m_backups[first].CommandFiles)
                files << Text(PathText(file.filename()));
            auto* command = new QTreeWidgetItem(
                m_backupList, {Text(m_backups[first].Time), Text(m_backups[first].Cause),
                               QString::number(files.size()) + " files: " + files.join(", "), ""});
            command->setData(0, Qt::UserRole, static_cast<qulonglong>(first));
            for (std::size_t i = first; i < end; ++i)
                row(i, command);
            command->setExpanded(true);
        }
        first = end;
    }
    if (toChoose == nullptr && m_backupList->topLevelItemCount() > 0)
        toChoose = m_backupList->topLevelItem(0);
    m_backupList->setCurrentItem(toChoose);
    QHeaderView* header = m_backupList->header();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
    WidenColumns();
    ShowChosen();
}

void TBackupsForm::WidenColumns()
{
    // The last column takes the room left.
    QHeaderView* header = m_backupList->header();
    const QAbstractItemView& view = *m_backupList; // QTreeWidget hides its measure
    for (int column = 0; column + 1 < header->count(); ++column) {
        const int needed =
            std::max(header->sectionSizeHint(column), view.sizeHintForColumn(column));
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
}

int TBackupsForm::ChosenRow() const
{
    QTreeWidgetItem* item = m_backupList->currentItem();
    return item == nullptr ? -1 : static_cast<int>(item->data(0, Qt::UserRole).toULongLong());
}

void TBackupsForm::ShowChosen()
{
    m_partsList->clear();
    const int row = ChosenRow();
    m_putBackButton->setEnabled(row >= 0);
    if (row < 0) {
        m_fileLabel->setText(m_backups.empty() ? "The editor keeps no backups yet." : "");
        return;
    }
    Backup& backup = m_backups[static_cast<std::size_t>(row)];
    // Read when first chosen, so that a long list opens without reading every backup.
    if (!m_partsAsked[static_cast<std::size_t>(row)]) {
        m_partsAsked[static_cast<std::size_t>(row)] = true;
        if (backup.Of != BackedUpFile::SavedGame) {
            ReadBackupParts(backup);
        } else if (m_saveParts) {
            SavedGameParts worn = m_saveParts(backup);
            backup.Parts = std::move(worn.Parts);
            backup.PartsProblem = std::move(worn.Problem);
        }
    }
    QString text =
        "Backup: " + Text(PathText(backup.File)) + "\nOf: " + Text(PathText(backup.Original));
    if (!backup.Cause.empty())
        text += "\nKept " + Text(backup.Cause) + ".";
    QStringList changed;
    for (const std::filesystem::path& file : backup.CommandFiles)
        changed << Text(PathText(file));
    if (changed.size() > 1)
        text +=
            "\nPut back puts back every file that command changed: " + changed.join(" and ") + ".";
    if (!backup.PartsProblem.empty())
        text += "\n" + Text(backup.PartsProblem);
    m_fileLabel->setText(text);
    m_partsList->setVisible(!backup.Parts.empty());
    for (const CharacterParts& worn : backup.Parts) {
        auto* item = new QTreeWidgetItem(m_partsList,
                                         {Text(worn.Character), Text(worn.Head), Text(worn.Body)});
        if (worn.Head.empty())
            continue;
        try {
            item->setIcon(0, ToPixmap(LoadPartPicture(m_programFolder, PartKind::Head, worn.Head,
                                                      HeadDecodeSize())));
        } catch (const EditorError&) {
            // A mod's head, or one whose picture is missing.
            item->setIcon(
                0, PartPlaceholder(Text(worn.Head), {IconSide, IconSide}, devicePixelRatioF()));
        }
    }
}

void TBackupsForm::PutBackClick()
{
    const int row = ChosenRow();
    if (row < 0 || !m_putBack)
        return;
    // A copy: the list is read afresh while the command's message is open.
    const Backup backup = m_backups[static_cast<std::size_t>(row)];
    m_putBack(backup);
    Fill();
}

void TBackupsForm::CloseClick()
{
    hide();
}

void TBackupsForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

} // namespace nb::ui
