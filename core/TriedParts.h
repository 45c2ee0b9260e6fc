#pragma once

#include <string>

namespace nb {

// The parts shown on the character without being taken (see Editor::TryOn): each a nickname,
// or "" where the preview shows the part worn.
struct TriedParts
{
    std::string Head;
    std::string Body;

    bool Any() const { return !Head.empty() || !Body.empty(); }
    bool operator==(const TriedParts&) const = default;
};

} // namespace nb
