#pragma once

#include <string>

namespace nb {

// What the current character wears as the editor holds it: HeadValue and BodyValue, and
// whether each is a part chosen for this character (see Editor::IsHeadSet).
struct WornParts
{
    std::string HeadValue;
    std::string BodyValue;
    bool HeadSet = false;
    bool BodySet = false;

    bool operator==(const WornParts&) const = default;
};

} // namespace nb
