#pragma once

#include "Canvas.h"
#include "Shapes.h"

namespace nb::art {

// The dark backdrop every picture sits on, lit by the group's colour behind the figure, so
// the pictures look at home in the editor's dark windows.
void PaintBackdrop(Canvas& canvas, Colour glow, Point glowCentre, float glowRadius);

// The "none" part: the same backdrop, unlit, with a dashed empty frame and a struck-out ring.
void PaintEmptySlot(Canvas& canvas);

} // namespace nb::art
