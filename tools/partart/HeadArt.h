#pragma once

#include "Canvas.h"
#include "PartTraits.h"

namespace nb::art {

// Heads are drawn at twice the 60 x 60 they are shown at, so they stay crisp on a
// high-density screen.
inline constexpr int HeadSize = 120;

// A portrait: shoulders, neck and face, hair, and the variant's hat, helmet, bandage, worm or
// headset on top.
Canvas DrawHead(const PartTraits& traits);

} // namespace nb::art
