/*
 * Turns a catalogue's flat nickname list into fixed-size pages, and a nickname into the caption
 * under its slot. The page count is taken from the catalogue rather than computed, so AllSlotNames
 * walks pages 1 to Pages through PageNames and picks up the fillers on the way.
 */
#include "catalogue/Catalogue.h"

#include "platform/Text.h"

#include <stdexcept>

namespace nb {

std::vector<std::string> PageNames(const Catalogue& catalogue, int page)
{
    if (page < 1 || page > catalogue.Pages)
        throw std::out_of_range(std::string(catalogue.Name) + " has no page " +
                                std::to_string(page));
    // For the male heads (63 names, 10 per page) page 7 starts at index 60, so indexes 60 to 62
    // are names and 63 to 69 become fillers.
    const std::size_t first = std::size_t(page - 1) * catalogue.SlotsPerPage;
    std::vector<std::string> names;
    names.reserve(catalogue.SlotsPerPage);
    for (std::size_t slot = first; slot < first + catalogue.SlotsPerPage; ++slot)
        names.emplace_back(slot < catalogue.Nicknames.size() ? catalogue.Nicknames[slot]
                                                             : FillerNickname);
    return names;
}

int PageCount(const Catalogue& catalogue)
{
    return catalogue.Pages;
}

std::vector<std::string> AllSlotNames(const Catalogue& catalogue)
{
    std::vector<std::string> names;
    for (int page = 1; page <= catalogue.Pages; ++page) {
        std::vector<std::string> pageNames = PageNames(catalogue, page);
        names.insert(names.end(), pageNames.begin(), pageNames.end());
    }
    return names;
}

std::string SlotCaption(PartKind kind, std::string_view nickname)
{
    if (kind == PartKind::Body)
        return ReplaceAll(nickname, "_body", "");
    // "_gen_" goes before "_gen", so "x_head_gen_hat" reads "xhat".
    return ReplaceAll(ReplaceAll(ReplaceAll(nickname, "_head", ""), "_gen_", ""), "_gen", "");
}

} // namespace nb
