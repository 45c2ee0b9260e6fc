#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/PickerView.h"

#include <string>
#include <vector>

namespace nb {

class Editor;

// A picker's page state, kept while its window is hidden.
struct PickerState
{
    int Page = 1;
    int PageCount = 0;
    std::vector<std::string> SlotNames; // the nicknames of the page shown, slots 1..N
};

enum class PageTurn { Next, Previous };

// The behaviour of one picker window, for any of the four catalogues. The window owns it and
// forwards its clicks. A missing picture throws EditorError and ends the running step there,
// leaving what it already did in place, as the user sees it.
class Picker
{
public:
    Picker(const Catalogue& catalogue, Editor& editor, PickerView& view);

    // The window's creation: page 1, navigation as designed, the page filled. Head pickers
    // write their page label; body pickers keep the one their window was designed with.
    void CreatePicker();

    // "Next >>" or "<< Previous": the navigation's visibility, the page's names and its label
    // change before the slots are filled. Turning past either end does nothing (its label is
    // hidden there).
    void TurnPickerPage(PageTurn turn);

    // Fills the slots in order from SlotNames; a missing picture stops the fill at its slot.
    void ShowPickerPage();

    // A click on slot i's picture (1-based): the editor takes the part, then the window hides.
    // If the editor throws, the window stays open.
    void ChoosePart(int slot);

    // The slot (1-based) of the page shown whose nickname is the part the current character
    // wears now: HeadValue or BodyValue without its leading blank. 0 when no slot holds it.
    int CurrentPartSlot() const;

    const PickerState& State() const { return m_state; }

private:
    std::string PageLabel() const;

    const Catalogue& m_catalogue;
    Editor& m_editor;
    PickerView& m_view;
    PickerState m_state;
};

} // namespace nb
