#pragma once

#include "catalogue/Picker.h"
#include "catalogue/PickerView.h"
#include "ui/PickerLayout.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace nb {
class Editor;
}

namespace nb::ui {

class ClickLabel;
class Dialogs;
class PictureBox;

// One picker window, laid out by its table row: a frameless window with a page of head or
// body pictures, page navigation and "X". Its clicks go to the Picker it owns.
class PickerForm : public QWidget, public PickerView
{
    Q_OBJECT

public:
    PickerForm(PickerLayout layout, Editor& editor, Dialogs& dialogs, QWidget* mainWindow);

    // The parts of the pages "From the game" (see Picker::SetGameParts), asked each time the
    // window opens; a failure is shown in the error box and the window opens all the same.
    using GamePartsCommand = std::function<std::vector<std::string>()>;
    void SetGamePartsCommand(GamePartsCommand gameParts) { m_gameParts = std::move(gameParts); }

    // Head or Body pressed: placed as the layout says on the first showing, then shown where
    // it was left, and brought to the front with the keyboard's focus. The keyboard's
    // highlight starts on the part the character wears if the page shows it, else on the
    // first part.
    void Open();

    // The slot (1-based) the keyboard's highlight is on; Enter or Space chooses it.
    int HighlightedSlot() const { return m_highlight; }

    // Frames the slot of the part the current character wears, if the page shows it, and names
    // the window for that character for screen readers ("Choose Your Head — Juni").
    void MarkCurrentPart();

    const Catalogue& Parts() const { return *m_layout.Parts; }
    const Picker& PickerLogic() const { return m_picker; }

    // The handlers the window's design binds.
    void FormCreate();
    void SlotImageClick(int slot);
    void NextLabelClick();
    void PreviousLabelClick();
    void HideLabelClick();

    // The main window shows the part tried on in area: the picker's first placement moves
    // aside from it, where the screen has room, and so does its panel in Game Mode.
    void KeepInSight(const QWidget& area);

    // PickerView
    void ShowSlot(int slot, SharedPicture picture, const std::string& caption,
                  int captionWidth) override;
    void ShowSlotPlaceholder(int slot, const std::string& nickname, const std::string& caption,
                             int captionWidth) override;
    void SetPageLabel(const std::string& text) override;
    void SetPreviousVisible(bool visible) override;
    void SetNextVisible(bool visible) override;
    void Hide() override;
    bool ShowsPictures() const override { return isVisible(); }

signals:
    // The part the player points at changed: the slot (1-based) the pointer went over, or the
    // one a key moved the highlight to; 0 when the pointer left the parts or a click turned the
    // page.
    void partPointedAt(int slot);
    // The window was hidden: closed, or a part taken.
    void closed();

protected:
    // Arrows move the highlight (Up and Down by a row; past the page's first or last part to
    // the page before or after), Page Up and Page Down turn a page, Home and End go to the
    // first and last page, Enter and Space choose the highlighted part, Esc hides. Any other
    // letter starts a search (see Picker::Search) in a field over the page label, with the
    // highlight on the first match; while it runs, letters narrow it, Backspace widens it, Esc
    // ends it, and with nothing matching Enter and Space do nothing.
    void keyPressEvent(QKeyEvent* event) override;
    // A search ends: the next opening shows the pages as they are.
    void hideEvent(QHideEvent* event) override;

private:
    void BuildComponents();
    void Guard(const std::function<void()>& handler);
    void HighlightStartPart();
    void HighlightSlot(int slot);
    void MoveHighlight(int step);
    void GoToPage(int page);
    // Whether the key went to the search: typed text, or Backspace and Esc while searching.
    bool SearchKey(const QKeyEvent& event);
    void SetSearch(const QString& text);
    int Columns() const;
    // The slot's tooltip, screen readers' name and caption, whatever its picture.
    void NameSlot(std::size_t index, const std::string& caption, int captionWidth);

    PickerLayout m_layout;
    const Editor& m_editor;
    Dialogs& m_dialogs;
    QWidget* m_mainWindow;
    Picker m_picker;
    GamePartsCommand m_gameParts;
    bool m_placed = false;
    QPointer<const QWidget> m_inSight;
    std::vector<PictureBox*> m_slotPictures;
    std::vector<ClickLabel*> m_slotCaptions;
    ClickLabel* m_previous = nullptr;
    ClickLabel* m_next = nullptr;
    ClickLabel* m_pageLabel = nullptr;
    QLineEdit* m_searchField = nullptr;
    int m_highlight = 0;
};

} // namespace nb::ui
