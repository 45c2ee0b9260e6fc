#include "HeadArt.h"

#include "Backdrop.h"
#include "Person.h"
#include "Shapes.h"

#include <cmath>

namespace nb::art {
namespace {

constexpr float Mid = HeadSize / 2.f;
constexpr Colour White = Hex(0xf4efe8);
constexpr Colour Ink = Hex(0x17141a);
constexpr Colour ShirtWhite = Hex(0xe6e8ec);

void Paint(Canvas& canvas, const Shape& shape, Colour colour, float depth)
{
    canvas.Fill(shape, Shaded(colour, shape.Bounds, depth));
}

// Draws the shape and its mirror image across the face's middle.
void PaintPair(Canvas& canvas, const Shape& shape, Colour colour, float alpha = 1.f,
               float softness = 1.f)
{
    canvas.Fill(shape, colour, alpha, softness);
    canvas.Fill(MirrorX(shape, Mid), colour, alpha, softness);
}

// A band of the picture above (or below) a height: cuts fringes and bandanas straight.
Shape Above(float y)
{
    return {[y](float, float py) { return py - y; }, {0, 0, float(HeadSize), y}};
}

Shape Below(float y)
{
    return {[y](float, float py) { return y - py; }, {0, y, float(HeadSize), float(HeadSize)}};
}

Shape FaceShape(bool female)
{
    if (female)
        return Union(Ellipse({Mid, 50}, 22.5f, 25), Ellipse({Mid, 63}, 17.5f, 21));
    return Union(Ellipse({Mid, 50}, 24, 26), Ellipse({Mid, 63}, 20, 22.5f));
}

// The hair over the crown down to the hairline.
Shape HairCap(bool female)
{
    return female ? Minus(Ellipse({Mid, 45}, 25.5f, 23.5f), Ellipse({Mid + 3, 65}, 24, 26))
                  : Minus(Ellipse({Mid, 45}, 27, 24.5f), Ellipse({Mid, 66}, 25.5f, 27));
}

// Everything behind the head: long hair and the hood's lining.
void PaintBackLayer(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    if (traits.Prefix == "sh") {
        const Shape hood = Union(Ellipse({Mid, 52}, 35, 38), RoundBox({Mid, 92}, 40, 18, 12));
        Paint(canvas, hood, Darken(traits.Colours.Cloth, 0.35f), 10);
    }
    if (!traits.Female || traits.Prefix == "benchmark")
        return;
    const Colour hair = Darken(person.Hair, 0.12f);
    switch (person.HairStyle) {
    case 0:
        Paint(canvas, Union(Ellipse({Mid, 48}, 29, 28), RoundBox({Mid, 78}, 28, 26, 10)), hair, 8);
        break;
    case 1:
        Paint(canvas, Union(Ellipse({Mid, 48}, 29, 27), RoundBox({Mid, 66}, 29, 15, 9)), hair, 7);
        break;
    case 3:
        Paint(canvas, Capsule({Mid + 14, 30}, {Mid + 27, 84}, 8, 4), hair, 5);
        break;
    case 5:
        Paint(canvas, Union(Ellipse({Mid, 50}, 32, 30), RoundBox({Mid, 82}, 31, 24, 14)), hair, 9);
        break;
    default:
        break;
    }
}

void PaintClothes(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    const Scheme& colours = traits.Colours;
    const Shape shoulders = Ellipse({Mid, 134}, traits.Female ? 45.f : 51.f, 35);
    const Colour cloth = traits.Role == "scientist" ? Hex(0xe9eef2) : colours.Cloth;
    Paint(canvas, shoulders, cloth, 14);

    const Shape neckline = Polygon({{Mid - 13, 99}, {Mid + 13, 99}, {Mid, 121}});
    if (traits.Role == "scientist") {
        canvas.Fill(Intersect(shoulders, neckline), colours.Trim);
        canvas.Fill(Capsule({Mid, 103}, {Mid, 120}, 2.6f), Darken(colours.Trim, 0.55f));
        PaintPair(canvas,
                  Polygon({{Mid - 14, 99}, {Mid - 3, 121}, {Mid - 10, 121}, {Mid - 22, 101}}),
                  Hex(0xc5ced6));
    } else if (traits.Role == "bartender" || traits.Role == "sales" ||
               traits.Role == "newscaster" || traits.Role == "commtrader") {
        canvas.Fill(Intersect(shoulders, neckline), ShirtWhite);
        if (traits.Role == "bartender") {
            PaintPair(canvas, Polygon({{Mid, 104}, {Mid - 8, 100}, {Mid - 8, 108}}), colours.Trim);
            canvas.Fill(Circle({Mid, 104}, 2.2f), Darken(colours.Trim, 0.2f));
        } else if (!traits.Female) {
            canvas.Fill(
                Polygon(
                    {{Mid - 3, 101}, {Mid + 3, 101}, {Mid + 4, 118}, {Mid, 122}, {Mid - 4, 118}}),
                Shaded(colours.Trim, {Mid - 4, 101, Mid + 4, 122}, 2));
        } else {
            canvas.Fill(Circle({Mid, 110}, 2.4f), colours.Trim);
        }
        PaintPair(canvas,
                  Polygon({{Mid - 13, 99}, {Mid - 1, 122}, {Mid - 7, 122}, {Mid - 21, 101}}),
                  Darken(cloth, 0.3f));
    } else if (traits.Prefix == "pi") {
        canvas.Fill(Intersect(shoulders, Polygon({{Mid - 12, 99}, {Mid + 12, 99}, {Mid, 124}})),
                    Darken(person.Skin, 0.1f));
        PaintPair(canvas,
                  Polygon({{Mid - 12, 99}, {Mid - 1, 124}, {Mid - 6, 124}, {Mid - 19, 101}}),
                  Darken(colours.Trim, 0.25f));
    } else if (traits.Prefix == "rh" || traits.Role == "captain" || traits.Role == "guard" ||
               traits.Role == "elite") {
        const Shape collar = RoundBox({Mid, 103}, 17, 6, 3);
        Paint(canvas, collar, Darken(cloth, 0.2f), 3);
        canvas.Fill(Outline(collar, 1.2f), colours.Trim);
        PaintPair(canvas,
                  Polygon({{Mid - 48, 118}, {Mid - 30, 110}, {Mid - 28, 116}, {Mid - 46, 124}}),
                  colours.Trim);
    } else {
        canvas.Fill(Outline(Intersect(shoulders, Ellipse({Mid, 98}, 17, 9)), 2.2f), colours.Trim);
    }
    if (traits.Prefix == "benchmark")
        canvas.Fill(Outline(Ellipse({Mid, 101}, 15, 5), 1.4f), colours.Glow, 1.f, 1.5f);
}

void PaintEyes(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    const float eyeY = traits.Female ? 57.5f : 58.f;
    const Colour lash = Darken(person.Skin, 0.72f);
    const Colour brow = Darken(person.Hair, 0.2f);
    for (const float side : {-1.f, 1.f}) {
        const float x = Mid + side * 9.5f;
        if (traits.Prefix == "benchmark") {
            const Shape slit = Capsule({x - 4, eyeY}, {x + 4, eyeY}, 1.6f);
            canvas.Fill(Grow(slit, 3), traits.Colours.Glow, 0.5f, 4);
            canvas.Fill(slit, Lighten(person.Eyes, 0.4f));
            continue;
        }
        const Shape white = Ellipse({x, eyeY}, 4.6f, 2.8f);
        canvas.Fill(white, White);
        canvas.Fill(Intersect(Circle({x + 0.3f, eyeY}, 2.4f), white),
                    RadialGradient({x + 0.3f, eyeY}, 2.4f, Lighten(person.Eyes, 0.2f),
                                   Darken(person.Eyes, 0.4f)));
        canvas.Fill(Circle({x + 0.3f, eyeY}, 1.05f), Ink);
        canvas.Fill(Circle({x + 1.2f, eyeY - 0.9f}, 0.6f), White);
        canvas.Fill(Curve({x - 5, eyeY - 0.3f}, {x, eyeY - 4}, {x + 5, eyeY - 0.3f},
                          traits.Female ? 0.95f : 0.7f),
                    lash);
        canvas.Fill(Curve({x - side * 5.5f, eyeY - 6}, {x, eyeY - 9},
                          {x + side * 5.8f, eyeY - 6.8f}, traits.Female ? 0.9f : 1.45f),
                    brow);
    }
}

void PaintNoseAndMouth(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    const Colour shadow = Darken(person.Skin, 0.35f);
    canvas.Fill(Capsule({Mid + 1.5f, 60}, {Mid + 2.2f, 69}, 1.4f), shadow, 0.35f, 2.5f);
    canvas.Fill(Ellipse({Mid, 70.5f}, 3.8f, 2), shadow, 0.35f, 1.5f);
    canvas.Fill(Ellipse({Mid - 0.5f, 68.8f}, 1.6f, 1.2f), Lighten(person.Skin, 0.4f), 0.35f, 1.5f);
    if (traits.Prefix == "benchmark") {
        canvas.Fill(Capsule({Mid - 4.5f, 78}, {Mid + 4.5f, 78}, 0.6f), Darken(person.Skin, 0.5f));
        return;
    }
    if (traits.Female) {
        const Colour lips = Mix(person.Skin, Hex(0xb03e4e), 0.65f);
        canvas.Fill(Union(Ellipse({Mid, 77.6f}, 5.4f, 1.6f), Ellipse({Mid, 79.3f}, 4.6f, 1.9f)),
                    Shaded(lips, {Mid - 5, 76, Mid + 5, 81}, 1.2f));
        canvas.Fill(Curve({Mid - 5, 78.3f}, {Mid, 79}, {Mid + 5, 78.3f}, 0.45f),
                    Darken(lips, 0.5f));
        PaintPair(canvas, Ellipse({Mid - 13, 68}, 4.5f, 3), Hex(0xe0607a), 0.18f, 4);
    } else {
        canvas.Fill(Curve({Mid - 5.5f, 77.5f}, {Mid, 79.2f}, {Mid + 5.5f, 77.5f}, 1.0f),
                    Mix(person.Skin, Hex(0x5a2424), 0.6f));
        canvas.Fill(Ellipse({Mid, 80.5f}, 3.5f, 1.1f), Lighten(person.Skin, 0.3f), 0.3f, 1.5f);
    }
}

void PaintFace(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    const Colour skin = person.Skin;
    Paint(canvas, RoundBox({Mid, 92}, traits.Female ? 9.f : 10.5f, 15, 6), Darken(skin, 0.18f), 6);
    canvas.Fill(Ellipse({Mid, 86}, 12, 5), Darken(skin, 0.55f), 0.45f, 3);
    const float earX = traits.Female ? 22.f : 23.5f;
    Paint(canvas, Ellipse({Mid - earX, 60}, 4.5f, 7), skin, 3);
    Paint(canvas, Ellipse({Mid + earX, 60}, 4.5f, 7), skin, 3);

    const Shape face = FaceShape(traits.Female);
    canvas.Fill(face, Shaded(skin, face.Bounds, 9));
    // Contours under the cheekbones and a lit forehead give the face its form.
    PaintPair(canvas, Ellipse({Mid - 17, 70}, 4, 9), Darken(skin, 0.3f), 0.25f, 6);
    canvas.Fill(Ellipse({Mid - 4, 40}, 11, 6), Lighten(skin, 0.35f), 0.25f, 6);
    if (traits.Prefix == "benchmark") {
        canvas.Fill(Curve({Mid - 22, 46}, {Mid, 30}, {Mid + 22, 46}, 0.5f), Darken(skin, 0.45f));
        canvas.Fill(Capsule({Mid, 26}, {Mid, 38}, 0.5f), Darken(skin, 0.45f));
        canvas.Fill(Ellipse({Mid - 8, 34}, 7, 4), White, 0.4f, 4);
    }

    PaintEyes(canvas, traits, person);
    PaintNoseAndMouth(canvas, traits, person);

    if (person.Scar)
        canvas.Fill(Capsule({Mid + 6, 49}, {Mid + 14, 70}, 0.9f), Mix(skin, Hex(0x9a3c3c), 0.55f));
    if (person.EyePatch) {
        canvas.Fill(Curve({Mid - 25, 48}, {Mid, 43}, {Mid + 25, 62}, 0.9f), Ink);
        canvas.Fill(Ellipse({Mid + 9.5f, 58.5f}, 6, 5),
                    Shaded(Hex(0x2a2424), {Mid + 3, 53, Mid + 16, 64}, 2));
    }
}

void PaintBeard(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    if (!person.Beard)
        return;
    // Chin and jaw below the mouth, rising at the sides to the ears; its top edge is soft
    // so it reads as growth, not as a mask.
    const Shape jaw = Intersect(Grow(FaceShape(false), 1.2f),
                                Union(Below(traits.Prefix == "pi" ? 73.f : 76.f),
                                      Minus(Below(62), Ellipse({Mid, 64}, 15, 16))));
    const Shape beard = Minus(jaw, Ellipse({Mid, 78.6f}, 6.2f, 2.6f));
    canvas.Fill(beard, Shaded(Darken(person.Hair, 0.05f), beard.Bounds, 4), 0.9f, 1.6f);
    canvas.Fill(Curve({Mid - 8, 76}, {Mid, 73}, {Mid + 8, 76}, 1.6f), Darken(person.Hair, 0.1f));
}

void PaintHair(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    const Colour hair = person.Hair;
    const Colour shine = Lighten(hair, 0.35f);
    if (traits.Prefix == "benchmark")
        return;
    if (traits.Prefix == "syd") {
        canvas.Fill(HairCap(false), Darken(person.Skin, 0.3f), 0.35f);
        Paint(canvas, Capsule({Mid, 18}, {Mid, 42}, 6, 4), hair, 3);
        return;
    }
    if (person.Bandana) {
        const Shape cloth = Intersect(Ellipse({Mid, 44}, 27.5f, 24.5f), Above(45));
        Paint(canvas, cloth, traits.Colours.Trim, 6);
        for (float x = Mid - 20; x <= Mid + 20; x += 8)
            canvas.Fill(Circle({x, 36 + std::abs(x - Mid) * 0.18f}, 1.3f),
                        Lighten(traits.Colours.Trim, 0.6f));
        Paint(canvas, Capsule({Mid + 25, 42}, {Mid + 32, 58}, 3.2f, 2),
              Darken(traits.Colours.Trim, 0.15f), 2);
        return;
    }
    if (traits.Female) {
        const Shape cap = HairCap(true);
        switch (person.HairStyle) {
        case 0:
        case 5:
            Paint(canvas, cap, hair, 6);
            PaintPair(canvas, Capsule({Mid - 24, 46}, {Mid - 26, 90}, 6, 4), Darken(hair, 0.05f));
            canvas.Fill(Curve({Mid - 20, 40}, {Mid - 4, 26}, {Mid + 18, 30}, 1), shine, 0.6f);
            break;
        case 1:
            Paint(canvas, Intersect(Ellipse({Mid, 44}, 26.5f, 23.5f), Above(42)), hair, 5);
            PaintPair(canvas, Capsule({Mid - 24, 44}, {Mid - 24, 72}, 5.5f), hair);
            canvas.Fill(Curve({Mid - 18, 34}, {Mid, 26}, {Mid + 18, 34}, 1), shine, 0.6f);
            break;
        case 2:
            Paint(canvas, cap, hair, 6);
            Paint(canvas, Circle({Mid, 19}, 10), hair, 5);
            canvas.Fill(Outline(Circle({Mid, 19}, 6), 1.2f), shine, 0.5f);
            break;
        default:
            Paint(canvas, cap, hair, 6);
            canvas.Fill(Curve({Mid - 22, 44}, {Mid - 10, 28}, {Mid + 20, 34}, 4.5f), hair);
            canvas.Fill(Curve({Mid - 18, 38}, {Mid - 4, 28}, {Mid + 14, 30}, 0.9f), shine, 0.6f);
            break;
        }
        return;
    }
    switch (person.HairStyle) {
    case 1:
        canvas.Fill(Grow(HairCap(false), -0.8f), Mix(hair, person.Skin, 0.25f), 0.8f);
        break;
    case 4: {
        const Shape fringe = Minus(Intersect(Ellipse({Mid, 52}, 26.5f, 20), Below(47)),
                                   Ellipse({Mid, 46}, 24.5f, 22));
        Paint(canvas, fringe, hair, 3);
        canvas.Fill(Ellipse({Mid - 7, 31}, 9, 4.5f), White, 0.25f, 4);
        break;
    }
    case 5:
        for (float angle = 0.2f; angle < 2.95f; angle += 0.36f)
            Paint(canvas, Circle({Mid + 24 * std::cos(angle), 45 - 22 * std::sin(angle)}, 7.5f),
                  hair, 3);
        Paint(canvas, HairCap(false), hair, 5);
        break;
    default:
        Paint(canvas, HairCap(false), hair, 6);
        if (person.HairStyle == 2)
            canvas.Fill(Curve({Mid - 20, 40}, {Mid - 4, 26}, {Mid + 20, 34}, 4.5f), hair);
        for (const float offset : {-10.f, 0.f, 10.f})
            canvas.Fill(
                Curve({Mid + offset - 6, 40}, {Mid + offset, 26}, {Mid + offset + 8, 24}, 0.8f),
                shine, 0.45f);
        break;
    }
}

void PaintHoodFront(Canvas& canvas, const PartTraits& traits)
{
    if (traits.Prefix != "sh")
        return;
    const Shape outer = Union(Ellipse({Mid, 52}, 35, 38), RoundBox({Mid, 92}, 40, 18, 12));
    const Shape opening = Ellipse({Mid, 60}, 26, 31);
    const Shape rim = Minus(Intersect(outer, Below(10)), opening);
    Paint(canvas, rim, traits.Colours.Cloth, 9);
    canvas.Fill(Outline(opening, 1.6f), traits.Colours.Trim, 0.75f);
}

void PaintSyd(Canvas& canvas, const PartTraits& traits)
{
    if (traits.Prefix != "syd")
        return;
    const Shape visor = RoundBox({Mid, 58}, 23, 5, 3.5f);
    canvas.Fill(Grow(visor, 4), traits.Colours.Glow, 0.35f, 6);
    canvas.Fill(visor, VerticalGradient(53, Lighten(traits.Colours.Trim, 0.5f), 63,
                                        Darken(traits.Colours.Trim, 0.2f)));
    canvas.Fill(Capsule({Mid - 18, 56.5f}, {Mid + 18, 56.5f}, 0.7f), White, 0.8f);
}

void PaintGlasses(Canvas& canvas, const PartTraits& traits, const Person& person)
{
    if (!person.Glasses || person.EyePatch || traits.Prefix == "benchmark" ||
        traits.Prefix == "syd")
        return;
    const Colour frame =
        traits.Role == "scientist" ? Hex(0x2a3140) : Darken(traits.Colours.Trim, 0.45f);
    for (const float side : {-1.f, 1.f}) {
        const Shape lens = RoundBox({Mid + side * 10, 58}, 7, 5, 2.6f);
        canvas.Fill(lens, traits.Colours.Glow, 0.12f);
        canvas.Fill(Outline(lens, 1.3f), frame);
    }
    canvas.Fill(Curve({Mid - 3, 57.5f}, {Mid, 55.5f}, {Mid + 3, 57.5f}, 0.7f), frame);
}

void PaintHat(Canvas& canvas, const PartTraits& traits)
{
    const Colour cloth =
        traits.Role == "scientist" ? Hex(0x2c3c52) : Darken(traits.Colours.Cloth, 0.05f);
    const Colour trim = traits.Colours.Trim;
    if (traits.Female) {
        // A small pillbox worn at an angle, with a feather.
        const Shape box = RoundBox({Mid + 6, 24}, 16, 7, 3);
        Paint(canvas, box, cloth, 4);
        canvas.Fill(RoundBox({Mid + 6, 28}, 16, 2, 1), trim);
        canvas.Fill(Curve({Mid + 18, 26}, {Mid + 30, 10}, {Mid + 22, 2}, 1.6f),
                    Lighten(trim, 0.3f));
        return;
    }
    if (traits.Prefix == "sc" || traits.Prefix == "pl") {
        // A knitted cap.
        const Shape crown = Intersect(Ellipse({Mid, 38}, 28.5f, 25), Above(42));
        Paint(canvas, crown, cloth, 6);
        for (float x = Mid - 22; x <= Mid + 22; x += 5.5f)
            canvas.Fill(Intersect(Capsule({x, 16}, {x, 42}, 0.7f), crown), Darken(cloth, 0.3f),
                        0.6f);
        Paint(canvas, RoundBox({Mid, 41}, 28.5f, 4.5f, 3.5f), trim, 2);
        Paint(canvas, Circle({Mid, 12}, 5.5f), trim, 3);
        return;
    }
    if (traits.Prefix == "ku" || traits.Prefix == "li" || traits.Prefix == "br") {
        // A wide-brimmed hat.
        Paint(canvas, Ellipse({Mid, 38}, 39, 6.5f), Darken(cloth, 0.15f), 4);
        Paint(canvas, Minus(RoundBox({Mid, 26}, 22, 13, 8), Ellipse({Mid, 13}, 6, 3)), cloth, 6);
        canvas.Fill(RoundBox({Mid, 34}, 22, 3, 1), trim);
        canvas.Fill(Curve({Mid - 34, 38}, {Mid, 44}, {Mid + 34, 38}, 0.8f), Lighten(cloth, 0.3f),
                    0.5f);
        return;
    }
    // A peaked cap with a badge.
    const Shape crown = Union(Ellipse({Mid, 26}, 30, 11), RoundBox({Mid, 32}, 27, 6, 2));
    Paint(canvas, crown, cloth, 5);
    canvas.Fill(RoundBox({Mid, 37}, 27, 3.5f, 1.5f), Darken(cloth, 0.45f));
    canvas.Fill(Capsule({Mid - 26, 35.5f}, {Mid + 26, 35.5f}, 0.6f), trim);
    canvas.Fill(Intersect(Ellipse({Mid, 40}, 24, 5), Below(38.5f)),
                VerticalGradient(38, Hex(0x3a3d48), 45, Hex(0x0b0c10)));
    canvas.Fill(Circle({Mid, 30}, 3.6f), Shaded(trim, {Mid - 4, 26, Mid + 4, 34}, 1.5f));
}

void PaintHelmet(Canvas& canvas, const PartTraits& traits)
{
    const Shape bubble = Circle({Mid, 56}, 42);
    canvas.Fill(bubble, traits.Colours.Glow, 0.12f);
    canvas.Fill(Outline(bubble, 2.2f), Lighten(traits.Colours.Glow, 0.5f), 0.55f);
    canvas.Fill(Curve({Mid - 30, 40}, {Mid - 24, 22}, {Mid - 6, 17}, 2.4f), White, 0.55f);
    canvas.Fill(Circle({Mid + 27, 34}, 2.2f), White, 0.5f);
    const Shape ring = RoundBox({Mid, 103}, 34, 8, 6);
    Paint(canvas, ring, Hex(0x9aa4b4), 5);
    canvas.Fill(Capsule({Mid - 30, 100}, {Mid + 30, 100}, 0.8f), White, 0.5f);
    for (const float x : {Mid - 20, Mid, Mid + 20})
        canvas.Fill(Circle({x, 105}, 2), traits.Colours.Glow);
}

void PaintHurt(Canvas& canvas)
{
    const Shape band = Intersect(Polygon({{20, 30}, {100, 40}, {100, 50}, {20, 40}}),
                                 Ellipse({Mid, 48}, 28, 27.5f));
    Paint(canvas, band, Hex(0xebe4d4), 3);
    canvas.Fill(Ellipse({Mid + 13, 40}, 5, 3.5f), Hex(0xa8262a), 0.75f, 2);
    canvas.Fill(Ellipse({Mid - 9.5f, 58}, 7.5f, 6), Hex(0x6a3a78), 0.4f, 4);
    const Shape plaster = Union(RoundBox({Mid + 14, 70}, 5.5f, 1.8f, 0.8f),
                                RoundBox({Mid + 14, 70}, 1.8f, 5.5f, 0.8f));
    Paint(canvas, plaster, Hex(0xd9b48a), 1);
}

void PaintWorm(Canvas& canvas)
{
    const Colour body = Hex(0x8fc43a);
    const Point a{Mid + 30, 66}, control{Mid + 22, -4}, b{Mid - 24, 28};
    constexpr int Segments = 11;
    for (int i = Segments; i >= 0; --i) {
        const float t = float(i) / Segments, u = 1.f - t;
        const Point p{u * u * a.X + 2 * u * t * control.X + t * t * b.X,
                      u * u * a.Y + 2 * u * t * control.Y + t * t * b.Y};
        const float radius = 8.f - 3.5f * t;
        const Shape segment = Circle(p, radius);
        Paint(canvas, segment, body, radius * 0.8f);
        canvas.Fill(Outline(segment, 0.7f), Darken(body, 0.5f), 0.7f);
    }
    canvas.Fill(Circle({a.X - 2.5f, a.Y - 2}, 1.6f), Ink);
    canvas.Fill(Circle({a.X + 2.5f, a.Y - 2}, 1.6f), Ink);
    canvas.Fill(Circle({a.X - 2.1f, a.Y - 2.5f}, 0.5f), White);
    canvas.Fill(Circle({a.X + 2.9f, a.Y - 2.5f}, 0.5f), White);
    canvas.Fill(Curve({a.X - 2.5f, a.Y + 2}, {a.X, a.Y + 4}, {a.X + 2.5f, a.Y + 2}, 0.6f), Ink);
}

void PaintHeadset(Canvas& canvas, const PartTraits& traits)
{
    const Colour metal = Hex(0x2d3340);
    canvas.Fill(Curve({Mid - 26, 54}, {Mid, 4}, {Mid + 26, 54}, 1.8f), metal);
    for (const float side : {-1.f, 1.f})
        Paint(canvas, RoundBox({Mid + side * 25, 60}, 4.5f, 8, 3), metal, 2);
    canvas.Fill(Circle({Mid - 25, 60}, 1.8f), traits.Colours.Glow);
    canvas.Fill(Curve({Mid - 25, 66}, {Mid - 22, 82}, {Mid - 9, 80}, 1.3f), metal);
    canvas.Fill(Circle({Mid - 8, 80}, 5), traits.Colours.Glow, 0.45f, 5);
    canvas.Fill(Circle({Mid - 8, 80}, 2.4f), Lighten(traits.Colours.Glow, 0.45f));
}

} // namespace

Canvas DrawHead(const PartTraits& traits)
{
    Canvas canvas(HeadSize, HeadSize, {});
    if (traits.Empty) {
        PaintEmptySlot(canvas);
        return canvas;
    }
    const Person person = DescribePerson(traits);
    PaintBackdrop(canvas, traits.Colours.Glow, {Mid, 54}, 72);
    // The face fills more of the tile, so it reads at the pickers' 60 x 60.
    canvas.Zoom(1.12f, Mid, 56);
    PaintBackLayer(canvas, traits, person);
    PaintClothes(canvas, traits, person);
    PaintFace(canvas, traits, person);
    PaintBeard(canvas, traits, person);
    PaintHair(canvas, traits, person);
    PaintHoodFront(canvas, traits);
    PaintSyd(canvas, traits);
    PaintGlasses(canvas, traits, person);
    if (traits.Hurt)
        PaintHurt(canvas);
    if (traits.Worm)
        PaintWorm(canvas);
    if (traits.Gen)
        PaintHeadset(canvas, traits);
    if (traits.Hat)
        PaintHat(canvas, traits);
    if (traits.Helmet)
        PaintHelmet(canvas, traits);
    return canvas;
}

} // namespace nb::art
