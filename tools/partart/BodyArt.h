#pragma once

#include "Canvas.h"
#include "PartTraits.h"

namespace nb::art {

// Bodies are full figures for the editor's 160 x 375 body preview. A picker slot shows only
// their top 156 x 189, so shoulders and chest carry the outfit's character.
inline constexpr int BodyWidth = 160;
inline constexpr int BodyHeight = 375;

Canvas DrawBody(const PartTraits& traits);

} // namespace nb::art
