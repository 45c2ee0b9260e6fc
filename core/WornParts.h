#pragma once

#include <string>
#include <string_view>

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

// HeadValue or BodyValue without its leading blank: the part's nickname.
inline std::string_view WornNickname(const std::string& value)
{
    return value.empty() ? std::string_view() : std::string_view(value).substr(1);
}

} // namespace nb
