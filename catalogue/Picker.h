#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/PickerView.h"
#include "core/PartPictureCache.h"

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
    std::string Search;                 // what the player typed; empty: every part is shown
    int Matches = 0;                    // the parts whose names contain Search
};

enum class PageTurn { Next, Previous };

// The behaviour of one picker window, for any of the four catalogues, and after the catalogue's
// pages the pages "From the game": parts the game's characters wear that no catalogue offers,
// shown as placeholders with their names and chosen like any part. The window owns it and
// forwards its clicks. A missing catalogue picture throws EditorError and ends the running step
// there, leaving what it already did in place, as the user sees it.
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

    // The parts for the pages "From the game" (see PartsFromTheGame), none at first: as many
    // pages as they fill, the last one filled with "none" as the catalogue's is. The navigation
    // and the page label follow a change of the page count; a page shown that is no longer
    // there gives way to the last one, and a page "From the game" shown is filled again.
    void SetGameParts(std::vector<std::string> nicknames);

    // Goes straight to page p (1-based) as a turn does; a page the catalogue does not have
    // does nothing.
    void ShowPage(int page);

    // Fills the slots in order from SlotNames; a missing picture stops the fill at its slot.
    // While the view is not shown, pictures are only checked (a missing or unreadable one still
    // stops the fill there and throws) and decoded by ShowPendingPictures. Once a shown page is
    // filled, the pictures of the pages before and after it are decoded ahead, off this thread,
    // and kept with the page's own, so that a turn to them finds them decoded.
    void ShowPickerPage();

    // The window is about to be shown: decodes the pictures of the slots the last fill only
    // checked, in order; a picture that fails now throws and stops there. Does nothing when
    // every slot shows its picture.
    void ShowPendingPictures();

    // A click on slot i's picture (1-based): the editor takes the part, then the window hides.
    // If the editor throws, the window stays open.
    void ChoosePart(int slot);

    // Shows only the parts whose nicknames contain text, ignoring case, from every page the
    // picker has (those "From the game" too), paged as the catalogue is from page 1, the last
    // page filled with "none". Empty text ends the search and goes back to the page shown
    // before it began. None matching: one page of "none".
    void Search(std::string text);

    // What a screen reader says of the search: "3 parts match "capt"".
    std::string SearchSummary() const;

    // The slot (1-based) of the page shown whose nickname is the part the current character
    // wears now: HeadValue or BodyValue without its leading blank. 0 when no slot holds it.
    int CurrentPartSlot() const;

    const PickerState& State() const { return m_state; }

private:
    int AllPages() const;
    // Every part the picker offers, in page order, without the fillers.
    std::vector<std::string> AllParts() const;
    void FindMatches();
    bool IsGamePart(const std::string& nickname) const;
    std::vector<std::string> NamesOfPage(int page) const;
    // The nicknames of page p's slots that show a catalogue picture; none for a page the picker
    // does not have.
    std::vector<std::string> PictureNamesOfPage(int page) const;
    int HeadSize() const;
    void DecodeNearPagesAhead(int headSize);
    std::string PageLabel() const;
    // Decoded: the pictures are decoded and shown; Checked: only checked to be there, and shown
    // once the window is (ShowPendingPictures).
    enum class SlotPictures { Decoded, Checked };
    void FillSlots(std::size_t count, SlotPictures pictures);

    const Catalogue& m_catalogue;
    Editor& m_editor;
    PickerView& m_view;
    PickerState m_state;
    std::vector<std::string> m_gameParts;
    std::vector<std::string> m_matches; // while searching
    int m_pageBeforeSearch = 1;
    PartPictureCache m_pictures;
    std::size_t m_pendingSlots = 0; // slots 1..n that were checked but not decoded
};

} // namespace nb
