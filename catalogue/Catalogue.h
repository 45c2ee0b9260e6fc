#pragma once

#include "core/PartPicture.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The nickname that fills the slots of a short last page. It has a picture like any other part
// and can be chosen.
inline constexpr std::string_view FillerNickname = "none";

// One catalogue of parts, shown a page at a time in a picker.
struct Catalogue
{
    std::string_view Name;
    PartKind Kind;
    int SlotsPerPage;
    // Fixed by the picker's design, not computed from the list.
    int Pages;
    // The game's own nicknames, in ascending order, without the "none" fillers.
    std::span<const std::string_view> Nicknames;
};

// The nicknames of page p (1-based): SlotsPerPage of them, the last page filled with "none".
// Throws std::out_of_range when p is not a page of the catalogue.
std::vector<std::string> PageNames(const Catalogue& catalogue, int page);

int PageCount(const Catalogue& catalogue);

// Every nickname the catalogue shows, page after page, fillers included.
std::vector<std::string> AllSlotNames(const Catalogue& catalogue);

// The text under a slot: heads lose every "_head", then every "_gen_", then every "_gen";
// bodies lose every "_body". Case-sensitive, each removal working on the one before.
std::string SlotCaption(PartKind kind, std::string_view nickname);

} // namespace nb
