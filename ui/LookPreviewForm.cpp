#include "ui/LookPreviewForm.h"

#include "core/EditorError.h"
#include "ui/PickerLayout.h"
#include "ui/PictureConversion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nb::ui {
namespace {

// Small enough that six characters fit on a screen 800 pixels high: bodies at a quarter of
// their height (375 pixels), heads at 48 pixels.
constexpr int BodyHeight = 96;
constexpr int BodyWidth = 41;
constexpr int HeadSize = 48;
constexpr QSize NoPictureSize{72, BodyHeight};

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
    setWindowModality(Qt::WindowModal);
    resize(760, 740);

    m_heading = new QLabel(this);
    m_heading->setObjectName("HeadingLabel");
    m_heading->setWordWrap(true);
    m_rowArea = new QScrollArea(this);
    m_rowArea->setObjectName("LookRows");
    m_rowArea->setWidgetResizable(true);
    m_applyButton = new QPushButton("&Apply", this);
    m_applyButton->setObjectName("ApplyButton");
    m_applyButton->setDefault(true);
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
    m_rows = std::move(rows);
    m_boxes.clear();
    m_heading->setText(
        "The look from " + source +
        ". Each ticked character is written into the editor's costume file and the game's, as "
        "Save writes one character; the files are kept as backups as Save keeps them.");

    auto* list = new QWidget;
    auto* rowLayout = new QVBoxLayout(list);
    for (const LookPreviewRow& row : m_rows)
        rowLayout->addWidget(NewRow(row));
    rowLayout->addStretch();
    // The rows of the look shown before go with their widget.
    m_rowArea->setWidget(list);
    UpdateApplyButton();

    if (!m_placed) {
        move(m_mainWindow->frameGeometry().center() - rect().center());
        m_placed = true;
    }
    open();
    raise();
    activateWindow();
    m_applyButton->setFocus();
}

QWidget* TLookPreviewForm::NewRow(const LookPreviewRow& row)
{
    auto* frame = new QWidget;
    const QString key = Text(row.Who->Key);
    frame->setObjectName("Row" + key);
    auto* box = new QCheckBox(Text(row.Who->MenuCaption), frame);
    box->setObjectName("Box" + key);
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &TLookPreviewForm::UpdateApplyButton);
    m_boxes.push_back(box);

    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(box, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(PartsCell(row, row.HeadNow, row.BodyNow, "now"), 0, 1);
    auto* arrow = new QLabel(QStringLiteral("\u2192"), frame);
    arrow->setAccessibleName("would wear");
    layout->addWidget(arrow, 0, 2);
    layout->addWidget(PartsCell(row, row.Head, row.Body, "with the look"), 0, 3);
    layout->setColumnMinimumWidth(0, 110);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    if (!row.Changes()) {
        auto* same = new QLabel("already wears this look", frame);
        same->setObjectName("SameLabel");
        layout->addWidget(same, 1, 1, 1, 3);
    }
    return frame;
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
            QPixmap pixmap = ToPixmap(LoadPartPicture(
                m_programFolder, kind, part.Nickname, kind == PartKind::Head ? HeadDecodeSize() : 0));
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
    picture->setText(part.Nickname.empty() ? "none" : "no picture: the game must have this part");
    picture->setWordWrap(true);
    picture->setFixedSize(NoPictureSize);
    picture->setAlignment(Qt::AlignCenter);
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
