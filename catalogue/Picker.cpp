#include "catalogue/Picker.h"

#include "core/Editor.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace nb {
namespace {

// The caption under a slot is as wide as the slot's column.
int CaptionWidth(PartKind kind)
{
    return kind == PartKind::Head ? 70 : 160;
}

// Nicknames are ASCII; a byte outside it only matches itself.
char Lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return Lowered(a) == Lowered(b); }) != text.end();
}

} // namespace

Picker::Picker(const Catalogue& catalogue, Editor& editor, PickerView& view)
    : m_catalogue(catalogue), m_editor(editor), m_view(view),
      m_pictures(editor.State().ProgramFolder, catalogue.Kind)
{
}

void Picker::CreatePicker()
{
    m_state.Page = 1;
    m_state.PageCount = AllPages();
    m_view.SetPreviousVisible(false);
    m_view.SetNextVisible(m_state.PageCount > 1);
    m_state.SlotNames = NamesOfPage(1);
    if (m_catalogue.Kind == PartKind::Head)
        m_view.SetPageLabel(PageLabel());
    ShowPickerPage();
}

void Picker::TurnPickerPage(PageTurn turn)
{
    ShowPage(m_state.Page + (turn == PageTurn::Next ? 1 : -1));
}

void Picker::ShowPage(int page)
{
    if (page < 1 || page > m_state.PageCount)
        return;
    m_state.Page = page;
    m_view.SetPreviousVisible(page != 1);
    m_view.SetNextVisible(page != m_state.PageCount);
    m_state.SlotNames = NamesOfPage(page);
    m_view.SetPageLabel(PageLabel());
    ShowPickerPage();
}

void Picker::Search(std::string text)
{
    if (text == m_state.Search)
        return;
    if (m_state.Search.empty())
        m_pageBeforeSearch = m_state.Page;
    m_state.Search = std::move(text);
    FindMatches();
    m_state.PageCount = AllPages();
    ShowPage(m_state.Search.empty() ? std::min(m_pageBeforeSearch, m_state.PageCount) : 1);
}

void Picker::FindMatches()
{
    m_matches.clear();
    if (!m_state.Search.empty()) {
        for (std::string& nickname : AllParts()) {
            if (ContainsIgnoringCase(nickname, m_state.Search))
                m_matches.push_back(std::move(nickname));
        }
    }
    m_state.Matches = static_cast<int>(m_matches.size());
}

std::vector<std::string> Picker::AllParts() const
{
    std::vector<std::string> parts(m_catalogue.Nicknames.begin(), m_catalogue.Nicknames.end());
    parts.insert(parts.end(), m_gameParts.begin(), m_gameParts.end());
    return parts;
}

std::string Picker::SearchSummary() const
{
    const std::string quoted = "\"" + m_state.Search + "\"";
    if (m_state.Matches == 0)
        return "No part matches " + quoted;
    if (m_state.Matches == 1)
        return "1 part matches " + quoted;
    return std::to_string(m_state.Matches) + " parts match " + quoted;
}

void Picker::SetGameParts(std::vector<std::string> nicknames)
{
    if (nicknames == m_gameParts)
        return;
    m_gameParts = std::move(nicknames);
    if (!m_state.Search.empty()) {
        FindMatches();
        m_state.PageCount = AllPages();
        ShowPage(std::min(m_state.Page, m_state.PageCount));
        return;
    }
    const int before = m_state.PageCount;
    m_state.PageCount = AllPages();
    const int page = std::min(m_state.Page, m_state.PageCount);
    if (page > m_catalogue.Pages || page != m_state.Page) {
        ShowPage(page);
        return;
    }
    // A catalogue page keeps its parts; only where the pages end has moved.
    m_view.SetNextVisible(page != m_state.PageCount);
    if (m_state.PageCount != before)
        m_view.SetPageLabel(PageLabel());
}

int Picker::AllPages() const
{
    const auto perPage = static_cast<std::size_t>(m_catalogue.SlotsPerPage);
    if (!m_state.Search.empty())
        return std::max(1, static_cast<int>((m_matches.size() + perPage - 1) / perPage));
    return PageCount(m_catalogue) + static_cast<int>((m_gameParts.size() + perPage - 1) / perPage);
}

std::vector<std::string> Picker::NamesOfPage(int page) const
{
    const bool searching = !m_state.Search.empty();
    if (!searching && page <= m_catalogue.Pages)
        return PageNames(m_catalogue, page);
    const std::vector<std::string>& listed = searching ? m_matches : m_gameParts;
    const int firstPage = searching ? 1 : m_catalogue.Pages + 1;
    const auto perPage = static_cast<std::size_t>(m_catalogue.SlotsPerPage);
    const std::size_t first = static_cast<std::size_t>(page - firstPage) * perPage;
    std::vector<std::string> names;
    for (std::size_t i = first; i < first + perPage; ++i)
        names.push_back(i < listed.size() ? listed[i] : std::string(FillerNickname));
    return names;
}

bool Picker::IsGamePart(const std::string& nickname) const
{
    return std::ranges::find(m_gameParts, nickname) != m_gameParts.end();
}

std::vector<std::string> Picker::PictureNamesOfPage(int page) const
{
    if (page < 1 || page > m_state.PageCount)
        return {};
    std::vector<std::string> names = NamesOfPage(page);
    std::erase_if(names, [this](const std::string& name) { return IsGamePart(name); });
    return names;
}

// Asked on every fill: a screen may have been added or changed its density since.
int Picker::HeadSize() const
{
    return m_catalogue.Kind == PartKind::Head ? m_editor.View().HeadDecodeSize() : 0;
}

void Picker::ShowPickerPage()
{
    m_pendingSlots = 0;
    const bool shown = m_view.ShowsPictures();
    FillSlots(m_state.SlotNames.size(), shown ? SlotPictures::Decoded : SlotPictures::Checked);
    if (shown)
        DecodeNearPagesAhead(HeadSize());
}

void Picker::ShowPendingPictures()
{
    const std::size_t pending = m_pendingSlots;
    if (pending == 0)
        return;
    m_pendingSlots = 0;
    FillSlots(pending, SlotPictures::Decoded);
    DecodeNearPagesAhead(HeadSize());
}

// The page after first: turning on is what a player does most.
void Picker::DecodeNearPagesAhead(int headSize)
{
    std::vector<std::string> kept = PictureNamesOfPage(m_state.Page);
    for (const int page : {m_state.Page + 1, m_state.Page - 1}) {
        const std::vector<std::string> names = PictureNamesOfPage(page);
        kept.insert(kept.end(), names.begin(), names.end());
    }
    m_pictures.KeepAhead(kept, headSize);
}

// Decoding pictures nobody sees yet was a fifth of the editor's start, for four hidden windows.
void Picker::FillSlots(std::size_t count, SlotPictures pictures)
{
    const bool decode = pictures == SlotPictures::Decoded;
    const std::string& folder = m_editor.State().ProgramFolder;
    const int headSize = decode ? HeadSize() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& nickname = m_state.SlotNames[i];
        const std::string caption = SlotCaption(m_catalogue.Kind, nickname);
        // The editor's pictures are its catalogues': a part from the game has none.
        if (IsGamePart(nickname)) {
            m_view.ShowSlotPlaceholder(static_cast<int>(i) + 1, nickname, caption,
                                       CaptionWidth(m_catalogue.Kind));
            continue;
        }
        SharedPicture picture;
        if (decode) {
            picture = m_pictures.Load(nickname, headSize);
        } else {
            CheckPartPicture(folder, m_catalogue.Kind, nickname);
            m_pendingSlots = i + 1;
        }
        m_view.ShowSlot(static_cast<int>(i) + 1, std::move(picture), caption,
                        CaptionWidth(m_catalogue.Kind));
    }
}

void Picker::ChoosePart(int slot)
{
    if (slot < 1 || slot > static_cast<int>(m_state.SlotNames.size()))
        throw std::out_of_range("The picker has no slot " + std::to_string(slot));
    const std::string& nickname = m_state.SlotNames[static_cast<std::size_t>(slot) - 1];
    if (m_catalogue.Kind == PartKind::Head)
        m_editor.SetHead(nickname);
    else
        m_editor.SetBody(nickname);
    m_view.Hide();
}

int Picker::CurrentPartSlot() const
{
    const EditorState& state = m_editor.State();
    std::string_view worn = m_catalogue.Kind == PartKind::Head ? state.HeadValue : state.BodyValue;
    if (worn.starts_with(' '))
        worn.remove_prefix(1);
    for (std::size_t i = 0; i < m_state.SlotNames.size(); ++i) {
        if (m_state.SlotNames[i] == worn)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string Picker::PageLabel() const
{
    const std::string of =
        std::to_string(m_state.Page) + " of " + std::to_string(m_state.PageCount);
    if (!m_state.Search.empty())
        return "Found, page " + of;
    if (m_state.Page > m_catalogue.Pages)
        return "From the game, page " + of;
    const char* prefix = m_catalogue.Kind == PartKind::Head ? "Heads Page " : "Body Page ";
    return prefix + of;
}

} // namespace nb
