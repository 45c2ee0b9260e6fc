#include "catalogue/RandomLook.h"

#include <algorithm>
#include <iterator>

namespace nb {

TriedParts RandomLook::Draw(const Catalogue& heads, const Catalogue& bodies,
                            std::string_view shownHead, std::string_view shownBody, HeldParts held)
{
    TriedParts look;
    if (!held.Head)
        look.Head = DrawPart(heads, shownHead);
    if (!held.Body)
        look.Body = DrawPart(bodies, shownBody);
    return look;
}

// A draw that gave the part already shown would look like a key that did nothing: the shown
// part is left out of the draw.
std::string_view RandomLook::DrawPart(const Catalogue& parts, std::string_view shown)
{
    const auto& names = parts.Nicknames;
    const auto found = std::ranges::find(names, shown);
    const bool leaveOut = found != names.end() && names.size() > 1;
    const auto count = static_cast<std::uint64_t>(names.size() - (leaveOut ? 1 : 0));
    // The top bits of the product: an even spread with no division.
    auto index = static_cast<std::size_t>((std::uint64_t{m_engine()} * count) >> 32);
    if (leaveOut && index >= static_cast<std::size_t>(std::distance(names.begin(), found)))
        ++index;
    return names[index];
}

} // namespace nb
