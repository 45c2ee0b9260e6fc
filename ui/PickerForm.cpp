#include "ui/PickerForm.h"

#include "catalogue/Catalogue.h"
#include "core/CharacterTable.h"
#include "core/Editor.h"
#include "ui/AccessibleButton.h"
#include "ui/AccessibleWindow.h"
#include "ui/Artwork.h"
#include "ui/ClickLabel.h"
#include "ui/FrameOverlay.h"
#include "ui/GameModeFrame.h"
#include "ui/Guard.h"
#include "ui/HoverWatch.h"
#include "ui/PartPlaceholder.h"
#include "ui/PictureBox.h"
#include "ui/PictureConversion.h"
#include "ui/Theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace nb::ui {
namespace {

constexpr const char* SearchFieldName = "Find a part";
// Between a picker placed aside and the character it leaves in sight.
constexpr int GapToCharacter = 12;

// Where a picker placed at placed goes so that it does not cover area (on the screen): beside
// it, left first, if the screen has room there; else where it was placed.
QPoint AsideFrom(const QWidget* area, const QRect& placed, const QRect& screen)
{
    if (area == nullptr)
        return placed.topLeft();
    const QRect character(area->mapToGlobal(QPoint(0, 0)), area->size());
    if (!placed.intersects(character))
        return placed.topLeft();
    const int left = character.left() - GapToCharacter - placed.width();
    if (left >= screen.left())
        return {left, placed.top()};
    const int right = character.right() + 1 + GapToCharacter;
    if (right + placed.width() <= screen.right() + 1)
        return {right, placed.top()};
    return placed.topLeft();
}

} // namespace

PickerForm::PickerForm(PickerLayout layout, Editor& editor, Dialogs& dialogs, QWidget* mainWindow)
    // A tool window of the main window: no taskbar entry of its own, always above it.
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_layout(std::move(layout)),
      m_editor(editor), m_dialogs(dialogs), m_mainWindow(mainWindow),
      m_picker(*m_layout.Parts, editor, *this)
{
    setObjectName(m_layout.WindowName);
    setWindowTitle(ApplicationTitle());
    setFixedSize(m_layout.ClientSize);
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildComponents();
    FormCreate();
}

void PickerForm::BuildComponents()
{
    const bool heads = m_layout.Parts->Kind == PartKind::Head;
    auto* backgroundPattern =
        new PictureBox(heads ? "BgPattern" : "bgPattern", rect(), PictureBox::Fit::Stretch,
                       PictureBox::Backdrop::Opaque, this);
    backgroundPattern->SetPixmap(Artwork("background-pattern"));
    auto* background =
        new PictureBox("BgImage", m_layout.BackgroundPicture, PictureBox::Fit::NaturalSize,
                       PictureBox::Backdrop::Keyed, this);
    background->SetPixmap(Artwork("background"));
    HideFromAssistiveTechnology(*backgroundPattern);
    HideFromAssistiveTechnology(*background);

    if (m_layout.HasTitle) {
        auto* title = new ClickLabel("TitleLabel", "Choose Your Head", m_layout.Title,
                                     DisplayFont(24, FontStyle::Bold), this);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The window's name says it as it opens.
        HideFromAssistiveTechnology(*title);
    }

    const QString pictureName = heads ? "HeadImage" : "BodyImage";
    const QString captionName = heads ? "HeadLabel" : "BodyLabel";
    const auto fit = heads ? PictureBox::Fit::Stretch : PictureBox::Fit::NaturalSize;
    auto* hover = new HoverWatch(this);
    // The highlight follows the pointer, so that the part tried on is the one Enter takes.
    connect(hover, &HoverWatch::pointedAt, this, [this](int slot) {
        if (slot > 0 && slot != m_highlight)
            HighlightSlot(slot);
        emit partPointedAt(slot);
    });
    for (std::size_t i = 0; i < m_layout.Slots.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        const SlotLayout& place = m_layout.Slots[i];
        auto* picture = new PictureBox(pictureName + QString::number(slot), place.Picture, fit,
                                       PictureBox::Backdrop::Opaque, this);
        picture->setCursor(Qt::PointingHandCursor);
        MarkAsButton(*picture, QString());
        connect(picture, &PictureBox::clicked, this, [this, slot] { SlotImageClick(slot); });
        // The caption names the part and overlaps the picture's lower edge: it chooses too.
        auto* caption =
            new ClickLabel(captionName + QString::number(slot), "Label" + QString::number(slot),
                           place.Caption, DisplayFont(13), this);
        caption->setCursor(Qt::PointingHandCursor);
        // The picture's name begins with the part's name already.
        HideFromAssistiveTechnology(*caption);
        connect(caption, &ClickLabel::clicked, this, [this, slot] { SlotImageClick(slot); });
        hover->Watch(*picture, slot);
        hover->Watch(*caption, slot);
        m_slotPictures.push_back(picture);
        m_slotCaptions.push_back(caption);
    }

    m_previous = new ClickLabel("PreviousLabel", "<< Previous", m_layout.Previous,
                                DisplayFont(21, FontStyle::BoldItalic), this);
    m_pageLabel = new ClickLabel("PageLabel", m_layout.DesignPageLabel, m_layout.PageLabel,
                                 DisplayFont(21, FontStyle::Bold), this);
    m_next = new ClickLabel("NextLabel", "Next >>", m_layout.Next,
                            DisplayFont(21, FontStyle::BoldItalic), this);
    // Over the page label, shown while a search runs.
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName("SearchField");
    m_searchField->setFont(DisplayFont(19, FontStyle::Bold));
    // Lit like the buttons' frames, so that it reads as a field on the starfield.
    m_searchField->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: rgb(10, 16, 32); padding: 0 8px;"
                       " border: 2px solid rgb(70, 170, 240); border-radius: 6px; }"));
    m_searchField->setFocusPolicy(Qt::NoFocus);
    m_searchField->setAccessibleName(SearchFieldName);
    QRect field(0, 0, 200, std::max(28, m_pageLabel->height()));
    field.moveCenter(m_pageLabel->geometry().center());
    m_searchField->setGeometry(field);
    m_searchField->hide();
    auto* hideLabel =
        new ClickLabel("HideLabel", "X", m_layout.Hide, DisplayFont(21, FontStyle::Bold), this);
    m_previous->hide();
    m_pageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (ClickLabel* label : {m_previous, m_next, hideLabel})
        label->setCursor(Qt::PointingHandCursor);
    MarkAsButton(*m_previous, "Previous page");
    MarkAsButton(*m_next, "Next page");
    MarkAsButton(*hideLabel, "Close");

    connect(m_previous, &ClickLabel::clicked, this, &PickerForm::PreviousLabelClick);
    connect(m_next, &ClickLabel::clicked, this, &PickerForm::NextLabelClick);
    connect(hideLabel, &ClickLabel::clicked, this, &PickerForm::HideLabelClick);
    new FrameOverlay(this);
}

// Marks the worn part again after the handler has run, since choosing a part or turning the page
// can change which slot shows it.
void PickerForm::Guard(const std::function<void()>& handler)
{
    Guarded(m_dialogs, this, handler);
    MarkCurrentPart();
}

void PickerForm::MarkCurrentPart()
{
    const int worn = m_picker.CurrentPartSlot();
    for (std::size_t i = 0; i < m_slotPictures.size(); ++i)
        m_slotPictures[i]->SetHighlighted(static_cast<int>(i) + 1 == worn);
    // A screen reader says which window opened and for whom: two characters share a picker.
    const std::string_view who = MenuCaptionOf(m_editor.State().CharacterName);
    MarkAsDialog(
        *this, QString("%1 \u2014 %2")
                   .arg(m_layout.Parts->Kind == PartKind::Head ? QStringLiteral("Choose Your Head")
                                                               : QStringLiteral("Choose Your Body"),
                        QString::fromUtf8(who.data(), static_cast<qsizetype>(who.size()))));
}

void PickerForm::FormCreate()
{
    // The window is still hidden here, so ShowsPictures() answers false and the pictures are left
    // for Open.
    Guard([this] { m_picker.CreatePicker(); });
}

void PickerForm::SlotImageClick(int slot)
{
    Guard([this, slot] { m_picker.ChoosePart(slot); });
}

void PickerForm::NextLabelClick()
{
    Guard([this] { m_picker.TurnPickerPage(PageTurn::Next); });
    HighlightStartPart();
    emit partPointedAt(0);
}

void PickerForm::PreviousLabelClick()
{
    Guard([this] { m_picker.TurnPickerPage(PageTurn::Previous); });
    HighlightStartPart();
    emit partPointedAt(0);
}

void PickerForm::HideLabelClick()
{
    // Hidden, not destroyed: the page and the window's position are still there at the next Open.
    hide();
}

void PickerForm::KeepInSight(const QWidget& area)
{
    m_inSight = &area;
    KeepInSightInGameMode(*this, area);
}

void PickerForm::Open()
{
    PanelInGameMode(*this);
    if (!m_placed) {
        const QRect area = m_layout.Place == Placement::CentredOnMainWindow
                               ? m_mainWindow->frameGeometry()
                               : m_mainWindow->screen()->availableGeometry();
        move(AsideFrom(m_inSight, QRect(area.center() - rect().center(), size()),
                       m_mainWindow->screen()->availableGeometry()));
        m_placed = true;
    }
    if (m_gameParts)
        Guard([this] { m_picker.SetGameParts(m_gameParts()); });
    MarkCurrentPart();
    // The first page was only checked while the window was hidden; its pictures come now.
    Guard([this] { m_picker.ShowPendingPictures(); });
    HighlightStartPart();
    show();
    raise();
    activateWindow();
}

void PickerForm::hideEvent(QHideEvent* event)
{
    if (!m_picker.State().Search.empty())
        SetSearch(QString());
    QWidget::hideEvent(event);
    emit closed();
}

void PickerForm::HighlightStartPart()
{
    const int worn = m_picker.CurrentPartSlot();
    HighlightSlot(worn > 0 ? worn : 1);
}

// The slot must lie between 1 and the number of slots, as the index below is not checked.
void PickerForm::HighlightSlot(int slot)
{
    m_highlight = slot;
    for (std::size_t i = 0; i < m_slotPictures.size(); ++i)
        m_slotPictures[i]->SetRingShown(static_cast<int>(i) + 1 == slot);
    // The highlight is where a screen reader's attention belongs.
    QAccessibleEvent focus(m_slotPictures[static_cast<std::size_t>(slot) - 1], QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// The pages lie one after the other: a step off this page lands on the page before or after,
// in the same column for a row's step.
void PickerForm::MoveHighlight(int step)
{
    const int slotCount = static_cast<int>(m_slotPictures.size());
    const int target = m_highlight + step;
    if (target >= 1 && target <= slotCount) {
        HighlightSlot(target);
        emit partPointedAt(m_highlight);
        return;
    }
    const int page = m_picker.State().Page + (target < 1 ? -1 : 1);
    if (page < 1 || page > m_picker.State().PageCount)
        return;
    Guard([this, page] { m_picker.ShowPage(page); });
    HighlightSlot(target < 1 ? target + slotCount : target - slotCount);
    emit partPointedAt(m_highlight);
}

void PickerForm::GoToPage(int page)
{
    if (page == m_picker.State().Page || page < 1 || page > m_picker.State().PageCount)
        return;
    Guard([this, page] { m_picker.ShowPage(page); });
    HighlightStartPart();
    emit partPointedAt(m_highlight);
}

// The length of a row, counted as the slots whose pictures share the first one's top: 5 for heads,
// 3 for bodies. Up and Down step by it, so the pictures of a row must have exactly equal tops.
int PickerForm::Columns() const
{
    const int firstRow = m_layout.Slots.front().Picture.top();
    return static_cast<int>(std::count_if(
        m_layout.Slots.begin(), m_layout.Slots.end(),
        [firstRow](const SlotLayout& place) { return place.Picture.top() == firstRow; }));
}

void PickerForm::ShowSlot(int slot, SharedPicture picture, const std::string& caption,
                          int captionWidth)
{
    const auto index = static_cast<std::size_t>(slot - 1);
    m_slotPictures[index]->SetPixmap(ToPixmap(std::move(picture)));
    NameSlot(index, caption, captionWidth);
}

void PickerForm::ShowSlotPlaceholder(int slot, const std::string& nickname,
                                     const std::string& caption, int captionWidth)
{
    const auto index = static_cast<std::size_t>(slot - 1);
    PictureBox* picture = m_slotPictures[index];
    picture->SetPixmap(
        PartPlaceholder(QString::fromStdString(nickname), picture->size(), devicePixelRatioF()));
    NameSlot(index, caption, captionWidth);
}

void PickerForm::NameSlot(std::size_t index, const std::string& caption, int captionWidth)
{
    const std::string& nickname = m_picker.State().SlotNames.at(index);
    m_slotPictures[index]->setToolTip(QString::fromStdString(nickname));
    // Where the part is among every part the picker shows, page after page, the fillers of a
    // short last page included (they can be chosen too).
    const Catalogue& parts = *m_layout.Parts;
    const int position =
        (m_picker.State().Page - 1) * parts.SlotsPerPage + static_cast<int>(index) + 1;
    const int count = m_picker.State().PageCount * parts.SlotsPerPage;
    m_slotPictures[index]->setAccessibleName(
        QString("%1, %2, %3 of %4")
            .arg(QString::fromStdString(nickname),
                 parts.Kind == PartKind::Head ? QStringLiteral("head") : QStringLiteral("body"))
            .arg(position)
            .arg(count));
    m_slotCaptions[index]->SetCaption(QString::fromStdString(caption), captionWidth);
}

void PickerForm::SetPageLabel(const std::string& text)
{
    m_pageLabel->SetCaption(QString::fromStdString(text));
}

void PickerForm::SetPreviousVisible(bool visible)
{
    m_previous->setVisible(visible);
}

void PickerForm::SetNextVisible(bool visible)
{
    m_next->setVisible(visible);
}

// The Picker's way to close the window; it differs from QWidget's hide() by its capital alone.
void PickerForm::Hide()
{
    hide();
}

bool PickerForm::SearchKey(const QKeyEvent& event)
{
    const QString search = QString::fromStdString(m_picker.State().Search);
    const bool searching = !search.isEmpty();
    if (event.key() == Qt::Key_Escape && searching) {
        SetSearch(QString());
        return true;
    }
    if (event.key() == Qt::Key_Backspace && searching) {
        SetSearch(search.chopped(1));
        return true;
    }
    const QString typed = event.text();
    // Space chooses, and shortcuts with Ctrl or Alt belong to no search.
    const bool shortcut =
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::NoModifier;
    if (typed.isEmpty() || shortcut || !typed.front().isPrint() || typed.front().isSpace())
        return false;
    SetSearch(search + typed);
    return true;
}

void PickerForm::SetSearch(const QString& text)
{
    Guard([this, &text] { m_picker.Search(text.toStdString()); });
    m_searchField->setText(text);
    m_searchField->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        HighlightStartPart();
        emit partPointedAt(0);
        return;
    }
    const QString summary = QString::fromStdString(m_picker.SearchSummary());
    m_searchField->setToolTip(summary);
    // The first match is highlighted and tried on: what Enter would take.
    HighlightSlot(1);
    emit partPointedAt(m_picker.State().Matches > 0 ? 1 : 0);
    // The count is in the field's name, and the screen reader's attention on the field, so each
    // letter is answered aloud; the arrows take it back to the parts.
    m_searchField->setAccessibleName(QString("%1: %2").arg(SearchFieldName, summary));
    QAccessibleEvent focus(m_searchField, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void PickerForm::keyPressEvent(QKeyEvent* event)
{
    if (SearchKey(*event))
        return;
    const int page = m_picker.State().Page;
    const bool nothingFound = !m_picker.State().Search.empty() && m_picker.State().Matches == 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        HideLabelClick();
        return;
    case Qt::Key_Left:
        MoveHighlight(-1);
        return;
    case Qt::Key_Right:
        MoveHighlight(1);
        return;
    case Qt::Key_Up:
        MoveHighlight(-Columns());
        return;
    case Qt::Key_Down:
        MoveHighlight(Columns());
        return;
    case Qt::Key_PageUp:
        GoToPage(page - 1);
        return;
    case Qt::Key_PageDown:
        GoToPage(page + 1);
        return;
    case Qt::Key_Home:
        GoToPage(1);
        return;
    case Qt::Key_End:
        GoToPage(m_picker.State().PageCount);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!nothingFound)
            SlotImageClick(m_highlight);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace nb::ui
