#include "Backdrop.h"

#include <algorithm>
#include <cmath>

namespace nb::art {
namespace {

constexpr Colour BackdropTop = Hex(0x161d31);
constexpr Colour BackdropBottom = Hex(0x06080e);
constexpr Colour EmptyInk = Hex(0x4a5878);

} // namespace

void PaintBackdrop(Canvas& canvas, Colour glow, Point glowCentre, float glowRadius)
{
    const float w = float(canvas.Width()), h = float(canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            Colour colour = Mix(BackdropTop, BackdropBottom, py / h);
            const float reach =
                std::hypot(px - glowCentre.X, py - glowCentre.Y) / std::max(glowRadius, 1.f);
            const float light = std::max(0.f, 1.f - reach);
            colour = Mix(colour, Darken(glow, 0.25f), 0.55f * light * light);
            // A soft vignette keeps the eye on the middle.
            const float edge = std::hypot((px - w / 2) / w, (py - h / 2) / h) * 1.6f;
            colour = Darken(colour, 0.35f * std::clamp(edge - 0.35f, 0.f, 1.f));
            canvas.Set(x, y, colour);
        }
    }
}

void PaintEmptySlot(Canvas& canvas)
{
    const float w = float(canvas.Width()), h = float(canvas.Height());
    PaintBackdrop(canvas, Hex(0x1c2438), {w / 2, h / 2}, std::max(w, h));

    const float inset = std::min(w, h) * 0.08f;
    const Shape frame =
        Outline(RoundBox({w / 2, h / 2}, w / 2 - inset, h / 2 - inset, inset * 1.2f), 1.6f);
    // Diagonal stripes cut the frame into dashes.
    const float period = std::min(w, h) * 0.15f;
    const Shape stripes{[period](float x, float y) {
                            const float phase = std::fmod(x + y, period);
                            return (std::abs(phase - period / 2) - period * 0.3f) * 0.7071f;
                        },
                        {0, 0, w, h}};
    canvas.Fill(Intersect(frame, stripes), EmptyInk);

    const float radius = std::min(w, h) * 0.18f;
    const Point centre{w / 2, h / 2};
    canvas.Fill(Outline(Circle(centre, radius), radius * 0.16f), EmptyInk, 0.9f);
    const float reach = radius * 0.7071f;
    canvas.Fill(Capsule({centre.X - reach, centre.Y + reach}, {centre.X + reach, centre.Y - reach},
                        radius * 0.08f),
                EmptyInk, 0.9f);
}

} // namespace nb::art
