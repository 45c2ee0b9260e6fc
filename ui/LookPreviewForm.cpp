#include "ui/LookPreviewForm.h"

#include "core/EditorError.h"
#include "ui/AccessibleWindow.h"
#include "ui/GameModeFrame.h"
#include "ui/MnemonicPress.h"
#include "ui/PartPlaceholder.h"
#include "ui/PickerLayout.h"
#include "ui/PictureConversion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace nb::ui {
namespace {

// Small enough that six characters fit on a screen 800 pixels high: bodies at a quarter of
// their height (375 pixels), heads at 48 pixels.
constexpr int BodyHeight = 96;
constexpr int BodyWidth = 41;
constexpr int HeadSize = 48;
constexpr QSize NoPictureSize{72, BodyHeight};
constexpr int MostHeight = 740;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TLookPreviewForm::TLookPreviewForm(std::string programFolder, QWidget* mainWindow)
    : QDialog(mainWindow), m_programFolder(std::move(programFolder)), m_mainWindow(mainWindow)
{
    setObjectName("LookPreviewForm");
    setWindowTitle("Looks to apply");
    MarkAsDialog(*this, "Looks to apply");
    setWindowModality(Qt::WindowModal);
    resize(840, MostHeight);

    m_heading = new QLabel(this);
    m_heading->setObjectName("HeadingLabel");
    m_heading->setWordWrap(true);
    m_rowArea = new QScrollArea(this);
    m_rowArea->setObjectName("LookRows");
    m_rowArea->setWidgetResizable(true);
    m_applyButton = new QPushButton("&Apply", this);
    m_applyButton->setObjectName("ApplyButton");
    m_applyButton->setDefault(true);
    ClickAtOnceByMnemonic(*m_applyButton);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("CancelButton");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_applyButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_rowArea, 1);
    layout->addLayout(buttons);

    connect(m_applyButton, &QPushButton::clicked, this, &TLookPreviewForm::ApplyClick);
    // Esc rejects a dialog too.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TLookPreviewForm::Open(std::vector<LookPreviewRow> rows, const QString& source)
{
    PanelInGameMode(*this);
    m_rows = std::move(rows);
    m_boxes.clear();
    m_heading->setText(
        "The look from " + source +
        ". Each ticked character is written into the editor's costume file and the game's, as "
        "Save writes one character; the files are kept as backups as Save keeps them.");

    // One grid for every character, so that the columns line up.
    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel("Character", list), 0, 0);
    grid->addWidget(new QLabel("Wears now", list), 0, 1);
    grid->addWidget(new QLabel("With the look", list), 0, 3);
    int line = 1;
    for (const LookPreviewRow& row : m_rows)
        line = AddRow(*grid, line, row);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(line, 1);
    // The rows of the look shown before go with their widget.
    m_rowArea->setWidget(list);
    UpdateApplyButton();
    // As tall as the rows need, up to a height that fits a small screen; it scrolls beyond.
    const QMargins margins = layout()->contentsMargins();
    const int chrome = margins.top() + margins.bottom() + 2 * layout()->spacing() +
                       m_heading->heightForWidth(width() - margins.left() - margins.right()) +
                       m_applyButton->sizeHint().height() + 2 * m_rowArea->frameWidth();
    resize(width(), std::min(MostHeight, chrome + grid->sizeHint().height()));

    if (!m_placed) {
        move(m_mainWindow->frameGeometry().center() - rect().center());
        m_placed = true;
    }
    open();
    raise();
    activateWindow();
    m_applyButton->setFocus();
}

int TLookPreviewForm::AddRow(QGridLayout& grid, int line, const LookPreviewRow& row)
{
    const QString key = Text(row.Who->Key);
    auto* box = new QCheckBox(Text(row.Who->MenuCaption));
    box->setObjectName("Box" + key);
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &TLookPreviewForm::UpdateApplyButton);
    m_boxes.push_back(box);

    grid.addWidget(box, line, 0, Qt::AlignTop | Qt::AlignLeft);
    QWidget* now = PartsCell(row, row.HeadNow, row.BodyNow, "now");
    now->setObjectName("Now" + key);
    grid.addWidget(now, line, 1);
    auto* arrow = new QLabel(QStringLiteral("\u2192"));
    arrow->setAccessibleName("would wear");
    grid.addWidget(arrow, line, 2);
    QWidget* after = PartsCell(row, row.Head, row.Body, "with the look");
    after->setObjectName("Look" + key);
    grid.addWidget(after, line, 3);
    if (row.Changes())
        return line + 1;
    auto* same = new QLabel("already wears this look");
    same->setObjectName("Same" + key);
    grid.addWidget(same, line + 1, 1, 1, 3);
    return line + 2;
}

QWidget* TLookPreviewForm::PartsCell(const LookPreviewRow& row, const PreviewPart& head,
                                     const PreviewPart& body, const QString& when)
{
    auto* cell = new QWidget;
    const QString who = Text(row.Who->MenuCaption);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture(PartKind::Head, head, who + "'s head " + when), 0, Qt::AlignTop);
    layout->addWidget(Picture(PartKind::Body, body, who + "'s body " + when), 0, Qt::AlignTop);
    auto* names = new QLabel(Text(head.Nickname.empty() ? "(no head)" : head.Nickname) + "\n" +
                                 Text(body.Nickname.empty() ? "(no body)" : body.Nickname),
                             cell);
    names->setTextFormat(Qt::PlainText);
    names->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(names, 1, Qt::AlignTop);
    return cell;
}

QLabel* TLookPreviewForm::Picture(PartKind kind, const PreviewPart& part, const QString& name)
{
    auto* picture = new QLabel;
    picture->setAccessibleName(name + ": " + Text(part.Nickname));
    if (part.Offered) {
        try {
            QPixmap pixmap =
                ToPixmap(LoadPartPicture(m_programFolder, kind, part.Nickname,
                                         kind == PartKind::Head ? HeadDecodeSize() : 0));
            pixmap = kind == PartKind::Head
                         ? pixmap.scaled(HeadSize, HeadSize, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                         : pixmap.scaled(BodyWidth, BodyHeight, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
            picture->setPixmap(pixmap);
            return picture;
        } catch (const EditorError&) {
            // A catalogue part whose picture is missing or damaged is shown as one without.
        }
    }
    picture->setObjectName("NoPicture");
    picture->setFixedSize(NoPictureSize);
    if (part.Nickname.empty()) {
        picture->setText("none");
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    }
    const QString note = part.Offered ? "the editor's picture is missing"
                                      : "no picture: the game must have this part";
    picture->setPixmap(
        PartPlaceholder(Text(part.Nickname), NoPictureSize, devicePixelRatioF(), note));
    picture->setToolTip(note);
    picture->setAccessibleDescription(note);
    return picture;
}

Looks TLookPreviewForm::Chosen() const
{
    Looks chosen;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_boxes[i]->isChecked())
            chosen.push_back(m_rows[i].Look());
    }
    return chosen;
}

void TLookPreviewForm::UpdateApplyButton()
{
    m_applyButton->setEnabled(!Chosen().empty());
}

void TLookPreviewForm::ApplyClick()
{
    const Looks chosen = Chosen();
    // Closed first: the command's message belongs to the main window.
    accept();
    if (m_apply && !chosen.empty())
        m_apply(chosen);
}

} // namespace nb::ui
