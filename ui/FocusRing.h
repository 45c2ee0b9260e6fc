#pragma once

#include <QRectF>

class QPainter;

namespace nb::ui {

// The keyboard's mark in the windows' own look: a bright chamfered outline with a soft glow
// on both sides, around area. It stays inside area grown by reach.
void DrawFocusRing(QPainter& painter, const QRectF& area, qreal chamfer, int reach);

} // namespace nb::ui
