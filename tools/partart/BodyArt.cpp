#include "BodyArt.h"

#include "Backdrop.h"
#include "Figure.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace nb::art {
namespace {

constexpr Colour White = Hex(0xf2f0ea);
constexpr Colour LabWhite = Hex(0xe6ecf0);
constexpr Colour Leather = Hex(0x3b2a20);
constexpr Colour Undersuit = Hex(0x232834);
constexpr Colour MannequinTone = Hex(0x4a5670);

// The outfits a body can show; roles pick theirs, named characters get one by their hash.
enum class Style {
    Bartender,
    Captain,
    Suit,
    Elite,
    Guard,
    Jumpsuit,
    Pirate,
    LabCoat,
    Overalls,
    Tunic,
    LongCoat,
    FlightJacket,
    Robe,
    Dress,
    Mannequin
};

Style StyleFor(const PartTraits& traits, Dice& dice)
{
    const std::string& role = traits.Role;
    if (traits.Prefix == "benchmark")
        return Style::Mannequin;
    if (role == "bartender")
        return Style::Bartender;
    if (role == "captain")
        return Style::Captain;
    if (role == "sales" || role == "commtrader")
        return Style::Suit;
    if (role == "elite")
        return Style::Elite;
    if (role == "guard")
        return Style::Guard;
    if (role == "shipdealer")
        return Style::Jumpsuit;
    if (role == "pirate" || traits.Prefix == "pi")
        return Style::Pirate;
    if (role == "scientist")
        return Style::LabCoat;
    if (role == "journeyman")
        return Style::Overalls;
    if (role == "peasant")
        return Style::Tunic;
    if (traits.Prefix == "sh")
        return Style::Robe;
    if (traits.Female) {
        constexpr Style Choices[] = {Style::LongCoat, Style::FlightJacket, Style::Dress};
        return Choices[dice.Below(3)];
    }
    constexpr Style Choices[] = {Style::LongCoat, Style::FlightJacket, Style::Captain, Style::Suit};
    return Choices[dice.Below(4)];
}

class BodyPainter
{
public:
    BodyPainter(Canvas& canvas, const PartTraits& traits)
        : m_canvas(canvas), m_traits(traits),
          m_figure(traits.Female ? FemaleFigure() : MaleFigure()),
          m_dice(traits.Identity ^ 0x5eedull), m_style(StyleFor(traits, m_dice))
    {
        m_cloth = traits.Colours.Cloth;
        // Members of a group differ a little in shade, so a page of them is not uniform.
        m_cloth = m_dice.Below(2) ? Lighten(m_cloth, m_dice.Between(0.f, 0.12f))
                                  : Darken(m_cloth, m_dice.Between(0.f, 0.2f));
        m_trim = traits.Colours.Trim;
        // The figure is a mannequin: the head picture is the face, so bare skin here would
        // clash with it.
        m_skin = traits.Prefix == "benchmark" ? Hex(0x8c98aa) : MannequinTone;
        // Pirates and scientists share an outfit, so their shirts tell them apart.
        constexpr Colour Shirts[] = {Hex(0x4a3f38), Hex(0x6e2f2a), Hex(0x2f4a5e), Hex(0x5a5a3a),
                                     Hex(0x3a3548)};
        m_shirt = Shirts[m_dice.Below(5)];
    }

    void Paint()
    {
        PaintBackdrop(m_canvas, m_traits.Colours.Glow, {m_figure.Mid, 130}, 190);
        m_canvas.Fill(Ellipse({m_figure.Mid, 364}, 46, 7), Hex(0x000000), 0.55f, 5);
        PaintBackCoat();
        PaintLegs();
        PaintTorso();
        PaintArms();
        PaintOverTorso();
        PaintBelt();
        PaintHeadAndNeck();
        PaintEmblem();
        if (m_traits.Bust)
            PaintCorset();
        if (m_traits.Gen)
            PaintCommUnit();
    }

private:
    void Fill(const Shape& shape, Colour colour, float depth = 6)
    {
        m_canvas.Fill(shape, Shaded(colour, shape.Bounds, depth));
    }

    // Both sides: the shape as given (the figure's right, the viewer's left) and its mirror.
    void FillPair(const Shape& shape, Colour colour, float depth = 6)
    {
        Fill(shape, colour, depth);
        Fill(MirrorX(shape, m_figure.Mid), colour, depth);
    }

    void FlatPair(const Shape& shape, Colour colour, float alpha = 1.f)
    {
        m_canvas.Fill(shape, colour, alpha);
        m_canvas.Fill(MirrorX(shape, m_figure.Mid), colour, alpha);
    }

    Colour PantsColour() const
    {
        switch (m_style) {
        case Style::Elite:
        case Style::Guard:
            return Undersuit;
        case Style::Jumpsuit:
        case Style::Overalls:
            return m_cloth;
        case Style::Pirate:
            return Hex(0x2e2a2c);
        case Style::Mannequin:
            return Hex(0x9aa6b6);
        default:
            return Darken(m_cloth, 0.55f);
        }
    }

    Colour SleeveColour() const
    {
        switch (m_style) {
        case Style::Bartender:
        case Style::Overalls:
            return White;
        case Style::LabCoat:
            return LabWhite;
        case Style::Elite:
        case Style::Guard:
            return Undersuit;
        case Style::Pirate:
            return m_shirt;
        case Style::Tunic:
            return Lighten(Mix(m_cloth, Hex(0x8a6a48), 0.5f), 0.15f);
        case Style::Mannequin:
            return Hex(0x9aa6b6);
        default:
            return m_cloth;
        }
    }

    Colour ChestColour() const
    {
        switch (m_style) {
        case Style::Bartender:
        case Style::Suit:
            return White;
        case Style::LabCoat:
        case Style::Pirate:
            return m_shirt;
        case Style::Elite:
        case Style::Guard:
            return Undersuit;
        case Style::Overalls:
            return Lighten(m_trim, 0.2f);
        default:
            return SleeveColour();
        }
    }

    // Coat tails and robes hang behind the legs.
    void PaintBackCoat()
    {
        const Figure& f = m_figure;
        if (m_style == Style::LongCoat || m_style == Style::Captain || m_style == Style::LabCoat) {
            const float hem = m_style == Style::Captain ? 262.f : 300.f;
            const Colour coat = m_style == Style::LabCoat ? LabWhite : m_cloth;
            Fill(Grow(Polygon({{f.Mid - f.WaistHalf, f.WaistY - 10},
                               {f.Mid + f.WaistHalf, f.WaistY - 10},
                               {f.Mid + f.HipHalf + 12, hem},
                               {f.Mid - f.HipHalf - 12, hem}}),
                      3),
                 Darken(coat, 0.35f), 8);
        }
    }

    void PaintLegs()
    {
        const Figure& f = m_figure;
        const Colour pants = PantsColour();
        if (m_style == Style::Robe || m_style == Style::Dress) {
            const float hem = m_style == Style::Robe ? 352.f : 318.f;
            FillPair(f.Boot(), Leather, 4);
            FillPair(f.Shin(), m_style == Style::Dress ? Darken(m_skin, 0.1f) : pants, 5);
            const Colour skirt = m_style == Style::Robe ? m_cloth : Darken(m_cloth, 0.1f);
            Fill(Polygon({{f.Mid - f.WaistHalf - 2, f.WaistY - 8},
                          {f.Mid + f.WaistHalf + 2, f.WaistY - 8},
                          {f.Mid + f.HipHalf + 16, hem},
                          {f.Mid - f.HipHalf - 16, hem}}),
                 skirt, 10);
            for (const float x : {-14.f, 0.f, 14.f})
                m_canvas.Fill(Curve({f.Mid + x * 0.4f, f.WaistY + 20}, {f.Mid + x * 0.8f, hem - 60},
                                    {f.Mid + x * 1.2f, hem - 2}, 0.9f),
                              Darken(skirt, 0.35f), 0.6f);
            m_canvas.Fill(
                Capsule({f.Mid - f.HipHalf - 15, hem - 3}, {f.Mid + f.HipHalf + 15, hem - 3}, 1.4f),
                m_trim, 0.9f);
            return;
        }
        Fill(f.Hips(), pants, 6);
        FillPair(f.Thigh(), pants, 7);
        FillPair(f.Shin(), pants, 6);
        const Colour boots = m_style == Style::Pirate ? Leather : Hex(0x1d1d22);
        FillPair(f.Boot(), boots, 4);
        if (m_style == Style::Pirate || m_style == Style::Elite)
            FillPair(Capsule({f.Knee().X, 300}, {f.Knee().X, 340}, f.LegRadius * 0.62f), boots, 4);
        if (m_style == Style::Elite || m_style == Style::Guard)
            FillPair(Ellipse(f.Knee(), f.LegRadius * 0.85f, 8), Lighten(m_cloth, 0.1f), 4);
        // Trouser creases catch the light.
        FlatPair(Capsule({f.Mid - f.HipHalf * 0.5f - 1, f.WaistY + 30}, {f.Knee().X, 340}, 0.6f),
                 Lighten(pants, 0.25f), 0.35f);
        if (m_style == Style::Captain || m_style == Style::Suit)
            FlatPair(Capsule({f.Mid - f.HipHalf * 0.5f - f.LegRadius + 2, f.WaistY + 24},
                             {f.Knee().X - f.LegRadius * 0.55f + 1, 340}, 0.9f),
                     m_trim, 0.8f);
    }

    void PaintTorso()
    {
        const Figure& f = m_figure;
        Fill(f.Torso(), ChestColour(), 9);
        if (m_style == Style::Elite || m_style == Style::Guard || m_style == Style::Mannequin)
            return;
        // Every outfit but armour opens at the collar.
        const Shape neckline = Polygon({{f.Mid - 9, f.ShoulderY - 10},
                                        {f.Mid + 9, f.ShoulderY - 10},
                                        {f.Mid, f.ShoulderY + 8}});
        m_canvas.Fill(Intersect(f.Torso(), neckline), Darken(m_skin, 0.3f));
    }

    void PaintArms()
    {
        const Figure& f = m_figure;
        const Colour sleeve = SleeveColour();
        const bool bareForearms = m_style == Style::Pirate || m_style == Style::Overalls;
        FillPair(f.UpperArm(), sleeve, 6);
        FillPair(f.Forearm(), bareForearms ? m_skin : sleeve, 5);
        if (bareForearms) {
            // Rolled sleeves at the elbow; pirates also wrap their wrists.
            FillPair(Capsule({f.Mid - f.ShoulderHalf - 5, f.ShoulderY + 68},
                             {f.Mid - f.ShoulderHalf - 5.3f, f.ShoulderY + 76},
                             f.ArmRadius * 0.92f),
                     sleeve, 3);
            if (m_style == Style::Pirate)
                for (float y = f.ShoulderY + 114; y < f.ShoulderY + 132; y += 5)
                    FlatPair(Capsule({f.Mid - f.ShoulderHalf - 12, y},
                                     {f.Mid - f.ShoulderHalf - 1, y + 2}, 1.2f),
                             Hex(0xcfc2a8));
        }
        if (m_style == Style::Elite || m_style == Style::Guard)
            FillPair(Capsule({f.Mid - f.ShoulderHalf - 5.5f, f.ShoulderY + 100},
                             {f.Mid - f.ShoulderHalf - 6.8f, f.ShoulderY + 132},
                             f.ArmRadius * 0.85f),
                     Lighten(m_cloth, 0.05f), 4);
        if (m_style == Style::Captain)
            FlatPair(Capsule({f.Mid - f.ShoulderHalf - 12, f.ShoulderY + 124},
                             {f.Mid - f.ShoulderHalf - 1, f.ShoulderY + 126}, 1.3f),
                     m_trim);
        const Point hand = f.Hand();
        FillPair(Ellipse(hand, f.ArmRadius * 0.68f, f.ArmRadius * 0.95f),
                 m_style == Style::Elite || m_style == Style::Mannequin ? Hex(0x39404e) : m_skin,
                 3);
    }

    void PaintOverTorso()
    {
        switch (m_style) {
        case Style::Bartender:
            PaintVest();
            PaintApron();
            break;
        case Style::Captain:
            PaintJacket(true);
            PaintEpaulettes();
            break;
        case Style::Suit:
            PaintJacket(false);
            break;
        case Style::Elite:
            PaintArmour(true);
            break;
        case Style::Guard:
            PaintArmour(false);
            break;
        case Style::Jumpsuit:
            PaintJumpsuit();
            break;
        case Style::Pirate:
            PaintPirate();
            break;
        case Style::LabCoat:
            PaintLabCoat();
            break;
        case Style::Overalls:
            PaintOveralls();
            break;
        case Style::Tunic:
            PaintTunic();
            break;
        case Style::LongCoat:
            PaintLongCoat();
            break;
        case Style::FlightJacket:
            PaintFlightJacket();
            break;
        case Style::Robe:
            PaintRobe();
            break;
        case Style::Dress:
            PaintDress();
            break;
        case Style::Mannequin:
            PaintMannequinLines();
            break;
        }
    }

    // The garment's front, cut open in a V down to openY.
    Shape OpenFront(float openY, float openHalf) const
    {
        const Figure& f = m_figure;
        return Minus(f.Torso(), Polygon({{f.Mid - openHalf, f.ShoulderY - 12},
                                         {f.Mid + openHalf, f.ShoulderY - 12},
                                         {f.Mid, openY}}));
    }

    Shape Lapel(float openY, float openHalf, float width) const
    {
        const Figure& f = m_figure;
        return Polygon({{f.Mid - openHalf, f.ShoulderY - 8},
                        {f.Mid - 1, openY},
                        {f.Mid - 1 - width * 0.4f, openY + 6},
                        {f.Mid - openHalf - width, f.ShoulderY + 4}});
    }

    void PaintTie(float from, float to, Colour colour)
    {
        const float mid = m_figure.Mid;
        Fill(Polygon({{mid - 3, from},
                      {mid + 3, from},
                      {mid + 5, to - 6},
                      {mid, to},
                      {mid - 5, to - 6}}),
             colour, 2);
        Fill(Polygon({{mid - 4.5f, from - 4},
                      {mid + 4.5f, from - 4},
                      {mid + 3, from + 2},
                      {mid - 3, from + 2}}),
             Darken(colour, 0.1f), 2);
    }

    void PaintVest()
    {
        const Figure& f = m_figure;
        Fill(OpenFront(f.ShoulderY + 58, 15), m_cloth, 8);
        for (float y = f.ShoulderY + 66; y < f.WaistY - 4; y += 14)
            m_canvas.Fill(Circle({f.Mid, y}, 2), m_trim);
        FlatPair(
            Polygon(
                {{f.Mid, f.ShoulderY}, {f.Mid - 9, f.ShoulderY - 5}, {f.Mid - 9, f.ShoulderY + 5}}),
            Darken(m_trim, 0.3f));
        m_canvas.Fill(Circle({f.Mid, f.ShoulderY}, 2.5f), m_trim);
        Fill(RoundBox({f.Mid + f.ShoulderHalf * 0.4f, f.ShoulderY + 60}, 7, 1.5f, 0.6f),
             Darken(m_cloth, 0.4f), 1);
    }

    void PaintApron()
    {
        const Figure& f = m_figure;
        Fill(RoundBox({f.Mid, f.WaistY + 50}, f.HipHalf + 4, 56, 5), Hex(0x2b2b33), 6);
        m_canvas.Fill(Capsule({f.Mid - f.HipHalf - 3, f.WaistY - 2},
                              {f.Mid + f.HipHalf + 3, f.WaistY - 2}, 2),
                      Hex(0x2b2b33));
    }

    void PaintJacket(bool uniform)
    {
        const Figure& f = m_figure;
        const float open = uniform ? f.ShoulderY + 14 : f.ShoulderY + 62;
        Fill(OpenFront(open, uniform ? 8.f : 13.f), m_cloth, 9);
        if (uniform) {
            m_canvas.Fill(RoundBox({f.Mid, f.ShoulderY - 4}, 11, 5, 2.5f), Darken(m_cloth, 0.25f));
            m_canvas.Fill(Outline(RoundBox({f.Mid, f.ShoulderY - 4}, 11, 5, 2.5f), 1), m_trim);
            for (float y = f.ShoulderY + 20; y < f.WaistY - 6; y += 16) {
                m_canvas.Fill(Circle({f.Mid - 9, y}, 2.3f),
                              Shaded(m_trim, {f.Mid - 12, y - 3, f.Mid - 6, y + 3}, 1));
                m_canvas.Fill(Circle({f.Mid + 9, y}, 2.3f),
                              Shaded(m_trim, {f.Mid + 6, y - 3, f.Mid + 12, y + 3}, 1));
            }
            // A bar of service ribbons.
            const float x = f.Mid - f.ShoulderHalf * 0.5f;
            const Colour ribbons[] = {m_trim, m_traits.Colours.Glow, Hex(0xe8e0d0)};
            for (int i = 0; i < 3; ++i)
                m_canvas.Fill(RoundBox({x - 6 + float(i) * 6, f.ShoulderY + 32}, 2.8f, 2.2f, 0.5f),
                              ribbons[i]);
            return;
        }
        PaintTie(f.ShoulderY - 4, f.ShoulderY + 54, m_trim);
        FillPair(Lapel(f.ShoulderY + 62, 13, 9), Darken(m_cloth, 0.2f), 3);
        FlatPair(Polygon({{f.Mid - 13, f.ShoulderY - 8},
                          {f.Mid - 1, f.ShoulderY + 62},
                          {f.Mid - 3, f.ShoulderY + 62},
                          {f.Mid - 15, f.ShoulderY - 6}}),
                 Lighten(m_cloth, 0.3f), 0.5f);
        m_canvas.Fill(Polygon({{f.Mid + f.ShoulderHalf * 0.5f - 5, f.ShoulderY + 30},
                               {f.Mid + f.ShoulderHalf * 0.5f + 5, f.ShoulderY + 30},
                               {f.Mid + f.ShoulderHalf * 0.5f + 3, f.ShoulderY + 25},
                               {f.Mid + f.ShoulderHalf * 0.5f - 2, f.ShoulderY + 24}}),
                      m_traits.Colours.Glow);
        m_canvas.Fill(Circle({f.Mid, f.WaistY - 16}, 2.2f), Darken(m_cloth, 0.5f));
    }

    void PaintEpaulettes()
    {
        const Figure& f = m_figure;
        const Shape board = RoundBox({f.Mid - f.ShoulderHalf + 6, f.ShoulderY - 1}, 11, 4.5f, 2);
        FillPair(board, m_trim, 2);
        for (float x = -14; x <= 2; x += 3)
            FlatPair(Capsule({f.Mid - f.ShoulderHalf + 6 + x, f.ShoulderY + 3},
                             {f.Mid - f.ShoulderHalf + 6 + x, f.ShoulderY + 10}, 0.9f),
                     Darken(m_trim, 0.15f));
    }

    void PaintArmour(bool elite)
    {
        const Figure& f = m_figure;
        const Colour plate = Lighten(m_cloth, 0.08f);
        const Shape chest =
            Intersect(f.Torso(), Grow(Polygon({{f.Mid - f.ShoulderHalf + 8, f.ShoulderY + 2},
                                               {f.Mid + f.ShoulderHalf - 8, f.ShoulderY + 2},
                                               {f.Mid + f.ShoulderHalf - 12, f.ShoulderY + 50},
                                               {f.Mid, f.ShoulderY + 64},
                                               {f.Mid - f.ShoulderHalf + 12, f.ShoulderY + 50}}),
                                      2));
        Fill(chest, plate, 10);
        m_canvas.Fill(Outline(chest, 1.1f), Darken(plate, 0.5f));
        m_canvas.Fill(Ellipse({f.Mid - 9, f.ShoulderY + 16}, 10, 6), White, 0.22f, 6);
        for (float y = f.ShoulderY + 70; y < f.WaistY - 4; y += 11)
            Fill(RoundBox({f.Mid, y}, f.WaistHalf - 4, 4, 2), Darken(plate, 0.15f), 2);
        Fill(RoundBox({f.Mid, f.ShoulderY - 6}, 13, 6, 3), Darken(plate, 0.2f), 3);
        const Colour glow = m_traits.Colours.Glow;
        if (elite) {
            const Shape lines =
                Union(Capsule({f.Mid - 16, f.ShoulderY + 14}, {f.Mid, f.ShoulderY + 40}, 1.1f),
                      Capsule({f.Mid + 16, f.ShoulderY + 14}, {f.Mid, f.ShoulderY + 40}, 1.1f));
            m_canvas.Fill(Grow(lines, 2), glow, 0.5f, 4);
            m_canvas.Fill(lines, Lighten(glow, 0.5f));
            m_canvas.Fill(Circle({f.Mid, f.ShoulderY + 40}, 6), glow, 0.5f, 6);
            m_canvas.Fill(Circle({f.Mid, f.ShoulderY + 40}, 3), Lighten(glow, 0.6f));
        }
        const float size = elite ? 1.f : 0.72f;
        const Shape pauldron =
            Ellipse({f.Mid - f.ShoulderHalf + 1, f.ShoulderY + 4}, 15 * size, 12 * size);
        FillPair(pauldron, plate, 6);
        FlatPair(Outline(Ellipse({f.Mid - f.ShoulderHalf + 1, f.ShoulderY + 4}, 15 * size - 2.5f,
                                 12 * size - 2.5f),
                         1.4f),
                 m_trim, 0.9f);
        if (elite)
            FillPair(Ellipse({f.Mid - f.ShoulderHalf - 1, f.ShoulderY + 17}, 12, 7),
                     Darken(plate, 0.1f), 4);
        else
            PaintHolster();
    }

    void PaintHolster()
    {
        const Figure& f = m_figure;
        Fill(RoundBox({f.Mid + f.HipHalf + 2, f.WaistY + 18}, 6, 14, 3), Leather, 3);
        Fill(RoundBox({f.Mid + f.HipHalf + 2, f.WaistY + 6}, 4.5f, 5, 2), Hex(0x2a2d34), 2);
    }

    void PaintJumpsuit()
    {
        const Figure& f = m_figure;
        m_canvas.Fill(Capsule({f.Mid, f.ShoulderY + 8}, {f.Mid, f.WaistY + 24}, 0.9f),
                      Darken(m_cloth, 0.5f));
        FillPair(RoundBox({f.Mid - f.ShoulderHalf * 0.45f, f.ShoulderY + 30}, 9, 8, 2),
                 Darken(m_cloth, 0.1f), 3);
        FlatPair(
            Outline(RoundBox({f.Mid - f.ShoulderHalf * 0.45f, f.ShoulderY + 30}, 9, 8, 2), 0.8f),
            Darken(m_cloth, 0.45f));
        Fill(Circle({f.Mid - f.ShoulderHalf + 2, f.ShoulderY + 22}, 5.5f), m_trim, 2);
        m_canvas.Fill(Outline(RoundBox({f.Mid, f.ShoulderY - 5}, 12, 5, 3), 2), m_trim);
        for (const float x : {-14.f, -4.f, 8.f})
            Fill(RoundBox({f.Mid + x, f.WaistY + 10}, 4, 7, 1.5f), Leather, 2);
    }

    void PaintPirate()
    {
        const Figure& f = m_figure;
        const Colour vest = m_cloth;
        const bool longCoat = m_dice.Below(2) == 0;
        Fill(OpenFront(f.WaistY, 16), vest, 9);
        if (longCoat) {
            FillPair(Polygon({{f.Mid - f.WaistHalf - 4, f.WaistY - 4},
                              {f.Mid - 9, f.WaistY - 4},
                              {f.Mid - 14, 285},
                              {f.Mid - f.HipHalf - 14, 285}}),
                     Darken(vest, 0.08f), 8);
        }
        // A bandolier across the chest, with its shells.
        const float side = m_dice.Below(3) == 0 ? -1.f : 1.f;
        const Point from{f.Mid - side * (f.ShoulderHalf - 8), f.ShoulderY},
            to{f.Mid + side * f.WaistHalf, f.WaistY - 4};
        Fill(Capsule(from, to, 4.5f), Leather, 3);
        for (int i = 1; i < 8; ++i) {
            const float t = float(i) / 8;
            m_canvas.Fill(
                Ellipse({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t}, 1.8f, 2.6f),
                Shaded(m_trim, {std::min(from.X, to.X), from.Y, std::max(from.X, to.X), to.Y}, 1));
        }
        // One battered plate on the shoulder the bandolier leaves free, in two layers.
        const Point shoulder{f.Mid + side * (f.ShoulderHalf - 1), f.ShoulderY + 2};
        Fill(Ellipse({shoulder.X + 2, shoulder.Y + 12}, 13, 8), Hex(0x5d626b), 4);
        Fill(Ellipse(shoulder, 14, 10), Hex(0x7a7f88), 5);
        m_canvas.Fill(Outline(Ellipse(shoulder, 11.5f, 7.5f), 0.8f), Hex(0x3a3d44), 0.8f);
        for (const float dx : {-8.f, 8.f})
            m_canvas.Fill(Circle({shoulder.X + dx, shoulder.Y + 3}, 0.9f), Hex(0xd8d8d8));
        Fill(RoundBox({f.Mid, f.WaistY + 2}, f.WaistHalf + 6, 7, 3), m_trim, 3);
        Fill(Polygon({{f.Mid + 8, f.WaistY + 4},
                      {f.Mid + 16, f.WaistY + 4},
                      {f.Mid + 20, f.WaistY + 40},
                      {f.Mid + 12, f.WaistY + 42}}),
             Darken(m_trim, 0.2f), 3);
    }

    void PaintLabCoat()
    {
        const Figure& f = m_figure;
        PaintTie(f.ShoulderY - 4, f.ShoulderY + 52, m_trim);
        Fill(OpenFront(f.ShoulderY + 70, 14), LabWhite, 9);
        FillPair(Lapel(f.ShoulderY + 70, 14, 10), Hex(0xcbd3da), 3);
        FillPair(Polygon({{f.Mid - f.WaistHalf - 4, f.WaistY - 12},
                          {f.Mid - 2, f.WaistY - 12},
                          {f.Mid - 4, 296},
                          {f.Mid - f.HipHalf - 12, 296}}),
                 LabWhite, 8);
        const float pocketX = f.Mid + f.ShoulderHalf * 0.5f;
        Fill(RoundBox({pocketX, f.ShoulderY + 40}, 8, 7, 1.5f), Hex(0xd2dae0), 2);
        m_canvas.Fill(
            Capsule({pocketX - 3, f.ShoulderY + 28}, {pocketX - 3, f.ShoulderY + 36}, 1.2f),
            m_trim);
        m_canvas.Fill(
            Capsule({pocketX + 1, f.ShoulderY + 30}, {pocketX + 1, f.ShoulderY + 36}, 1.2f),
            Hex(0xc0392b));
        const Shape badge = RoundBox({f.Mid - f.ShoulderHalf * 0.5f, f.ShoulderY + 34}, 6, 8, 1.5f);
        m_canvas.Fill(Grow(badge, 2), m_traits.Colours.Glow, 0.35f, 4);
        Fill(badge, Lighten(m_traits.Colours.Glow, 0.3f), 2);
        m_canvas.Fill(Circle({f.Mid - f.ShoulderHalf * 0.5f, f.ShoulderY + 31}, 2.5f),
                      Hex(0x243040));
    }

    void PaintOveralls()
    {
        const Figure& f = m_figure;
        const Shape bib =
            Intersect(f.Torso(), RoundBox({f.Mid, f.ShoulderY + 70}, f.WaistHalf + 2, 42, 4));
        Fill(bib, m_cloth, 6);
        FillPair(Capsule({f.Mid - f.ShoulderHalf + 14, f.ShoulderY - 4},
                         {f.Mid - 12, f.ShoulderY + 32}, 3.5f),
                 m_cloth, 2);
        FlatPair(Circle({f.Mid - 12, f.ShoulderY + 32}, 2.5f), Hex(0xd0d4da));
        Fill(RoundBox({f.Mid, f.ShoulderY + 56}, 10, 8, 2), Darken(m_cloth, 0.15f), 2);
        m_canvas.Fill(Capsule({f.Mid - f.WaistHalf, f.ShoulderY + 30},
                              {f.Mid + f.WaistHalf, f.ShoulderY + 30}, 0.7f),
                      Darken(m_trim, 0.3f), 0.6f);
    }

    void PaintTunic()
    {
        const Figure& f = m_figure;
        const Colour tunic = Mix(m_cloth, Hex(0x8a6a48), 0.5f);
        Fill(Union(f.Torso(), Polygon({{f.Mid - f.WaistHalf - 2, f.WaistY - 10},
                                       {f.Mid + f.WaistHalf + 2, f.WaistY - 10},
                                       {f.Mid + f.HipHalf + 8, f.WaistY + 50},
                                       {f.Mid - f.HipHalf - 8, f.WaistY + 50}})),
             tunic, 9);
        const Shape neckline = Polygon({{f.Mid - 10, f.ShoulderY - 10},
                                        {f.Mid + 10, f.ShoulderY - 10},
                                        {f.Mid, f.ShoulderY + 24}});
        m_canvas.Fill(Intersect(f.Torso(), neckline), Darken(m_skin, 0.12f));
        for (float y = f.ShoulderY + 2; y < f.ShoulderY + 22; y += 6)
            m_canvas.Fill(Capsule({f.Mid - 6 + (y - f.ShoulderY) * 0.2f, y},
                                  {f.Mid + 6 - (y - f.ShoulderY) * 0.2f, y + 4}, 0.7f),
                          Hex(0xd8c8a0));
        Fill(Capsule({f.Mid - f.WaistHalf - 3, f.WaistY - 4},
                     {f.Mid + f.WaistHalf + 3, f.WaistY - 4}, 2.6f),
             Hex(0xc7a878), 2);
        Fill(Capsule({f.Mid + 6, f.WaistY - 2}, {f.Mid + 9, f.WaistY + 26}, 1.6f), Hex(0xc7a878),
             1);
    }

    void PaintLongCoat()
    {
        const Figure& f = m_figure;
        Fill(OpenFront(f.WaistY - 10, 12), m_cloth, 9);
        FillPair(Polygon({{f.Mid - f.WaistHalf - 5, f.WaistY - 14},
                          {f.Mid - 4, f.WaistY - 14},
                          {f.Mid - 6, 300},
                          {f.Mid - f.HipHalf - 14, 300}}),
                 m_cloth, 8);
        // A standing collar framing the neck.
        FillPair(Polygon({{f.Mid - 12, f.ShoulderY - 14},
                          {f.Mid - 22, f.ShoulderY - 6},
                          {f.Mid - 18, f.ShoulderY + 12},
                          {f.Mid - 8, f.ShoulderY + 6}}),
                 Darken(m_cloth, 0.25f), 3);
        FlatPair(Capsule({f.Mid - 9, f.ShoulderY + 10}, {f.Mid - 3, f.WaistY - 12}, 1.1f), m_trim,
                 0.9f);
        for (float y = f.ShoulderY + 24; y < f.WaistY - 8; y += 18)
            FlatPair(Capsule({f.Mid - 14, y}, {f.Mid - 8, y}, 1.4f), m_trim);
        FillPair(Ellipse({f.Mid - f.ShoulderHalf + 2, f.ShoulderY + 2}, 12, 7),
                 Darken(m_cloth, 0.1f), 4);
    }

    void PaintFlightJacket()
    {
        const Figure& f = m_figure;
        const Colour jacket = m_cloth;
        Fill(Intersect(OpenFront(f.ShoulderY + 26, 10),
                       RoundBox({f.Mid, f.ShoulderY + 44}, 60, 66, 0)),
             jacket, 9);
        Fill(RoundBox({f.Mid, f.ShoulderY + 108}, f.WaistHalf + 6, 6, 3), Darken(jacket, 0.3f), 3);
        // A shearling collar in the trim colour.
        FillPair(Grow(Polygon({{f.Mid - 10, f.ShoulderY - 10},
                               {f.Mid - 26, f.ShoulderY - 4},
                               {f.Mid - 20, f.ShoulderY + 14},
                               {f.Mid - 4, f.ShoulderY + 24}}),
                      2),
                 Lighten(m_trim, 0.25f), 4);
        m_canvas.Fill(Capsule({f.Mid + 1, f.ShoulderY + 26}, {f.Mid + 1, f.ShoulderY + 104}, 0.9f),
                      Hex(0xb8bcc4));
        FillPair(RoundBox({f.Mid - f.ShoulderHalf * 0.5f, f.ShoulderY + 44}, 8, 6, 1.5f),
                 Darken(jacket, 0.15f), 2);
        const Shape patch = Circle({f.Mid - f.ShoulderHalf - 1, f.ShoulderY + 26}, 5.5f);
        Fill(patch, m_traits.Colours.Glow, 2);
        m_canvas.Fill(Outline(patch, 1), m_trim);
    }

    void PaintRobe()
    {
        const Figure& f = m_figure;
        Fill(OpenFront(f.ShoulderY + 30, 10), m_cloth, 9);
        // The hood lies folded on the shoulders.
        const Shape hood = Minus(Ellipse({f.Mid, f.ShoulderY + 2}, f.ShoulderHalf - 2, 15),
                                 Ellipse({f.Mid, f.ShoulderY - 4}, 12, 14));
        Fill(hood, Darken(m_cloth, 0.25f), 6);
        m_canvas.Fill(Outline(Ellipse({f.Mid, f.ShoulderY - 4}, 12, 14), 1.2f), m_trim, 0.6f);
        FlatPair(Capsule({f.Mid - 6, f.ShoulderY + 16}, {f.Mid - 2, f.WaistY + 150}, 1.2f), m_trim,
                 0.8f);
        Fill(RoundBox({f.Mid, f.WaistY - 4}, f.WaistHalf + 5, 5, 2.5f), m_trim, 3);
        Fill(Polygon({{f.Mid - 8, f.WaistY},
                      {f.Mid - 2, f.WaistY},
                      {f.Mid - 4, f.WaistY + 46},
                      {f.Mid - 11, f.WaistY + 44}}),
             Darken(m_trim, 0.15f), 2);
        Fill(Circle({f.Mid, f.ShoulderY + 34}, 4), m_traits.Colours.Glow, 2);
    }

    void PaintDress()
    {
        const Figure& f = m_figure;
        Fill(f.Torso(), m_cloth, 9);
        const Shape neckline = Ellipse({f.Mid, f.ShoulderY - 6}, 14, 16);
        m_canvas.Fill(Intersect(f.Torso(), neckline), Darken(m_skin, 0.08f));
        m_canvas.Fill(Outline(Intersect(f.Torso(), neckline), 1.6f), m_trim);
        Fill(RoundBox({f.Mid, f.WaistY - 6}, f.WaistHalf + 2, 4.5f, 2), m_trim, 2);
        m_canvas.Fill(Circle({f.Mid, f.ShoulderY + 22}, 3.5f), m_traits.Colours.Glow);
    }

    void PaintMannequinLines()
    {
        const Figure& f = m_figure;
        const Colour glow = m_traits.Colours.Glow;
        const Shape lines = Union(Capsule({f.Mid, f.ShoulderY - 6}, {f.Mid, f.WaistY - 4}, 0.9f),
                                  Union(Capsule({f.Mid - f.ShoulderHalf + 8, f.ShoulderY + 6},
                                                {f.Mid, f.ShoulderY + 30}, 0.9f),
                                        Capsule({f.Mid + f.ShoulderHalf - 8, f.ShoulderY + 6},
                                                {f.Mid, f.ShoulderY + 30}, 0.9f)));
        m_canvas.Fill(Grow(lines, 2), glow, 0.45f, 4);
        m_canvas.Fill(lines, Lighten(glow, 0.5f));
        m_canvas.Fill(Circle({f.Mid, f.ShoulderY + 30}, 4), Lighten(glow, 0.6f));
    }

    void PaintBelt()
    {
        if (m_style == Style::Robe || m_style == Style::Tunic || m_style == Style::Pirate ||
            m_style == Style::Dress || m_style == Style::Overalls || m_style == Style::Mannequin ||
            m_style == Style::LongCoat)
            return;
        const Figure& f = m_figure;
        const float y = m_style == Style::FlightJacket ? f.ShoulderY + 116 : f.WaistY + 2;
        Fill(RoundBox({f.Mid, y}, f.WaistHalf + 6, 4.5f, 2), Hex(0x1e1b1c), 2);
        Fill(RoundBox({f.Mid, y}, 5, 4, 1.2f), m_trim, 1.5f);
    }

    void PaintHeadAndNeck()
    {
        const Figure& f = m_figure;
        Fill(f.Neck(), Darken(m_skin, 0.25f), 4);
        Fill(f.Head(), m_skin, 8);
        m_canvas.Fill(Ellipse({f.Mid - 5, 28}, 7, 5), White, 0.18f, 4);
    }

    // A small badge of the part's group on the chest, lit in its colour.
    void PaintEmblem()
    {
        if (m_style == Style::Mannequin || m_style == Style::Pirate || m_style == Style::Tunic ||
            m_style == Style::Overalls)
            return;
        const Figure& f = m_figure;
        const Point at{f.Mid + f.ShoulderHalf * 0.5f, f.ShoulderY + 22};
        const std::string& prefix = m_traits.Prefix;
        Shape emblem = Circle(at, 4.5f);
        if (prefix == "br")
            emblem =
                Polygon({{at.X, at.Y - 6}, {at.X + 5, at.Y}, {at.X, at.Y + 6}, {at.X - 5, at.Y}});
        else if (prefix == "rh")
            emblem = Union(Capsule({at.X - 5, at.Y - 3}, {at.X, at.Y + 2}, 1.4f),
                           Capsule({at.X + 5, at.Y - 3}, {at.X, at.Y + 2}, 1.4f));
        else if (prefix == "li")
            emblem = Polygon({{at.X, at.Y - 6},
                              {at.X + 1.8f, at.Y - 1.8f},
                              {at.X + 6, at.Y - 1.5f},
                              {at.X + 2.6f, at.Y + 1.4f},
                              {at.X + 3.8f, at.Y + 6},
                              {at.X, at.Y + 3.2f},
                              {at.X - 3.8f, at.Y + 6},
                              {at.X - 2.6f, at.Y + 1.4f},
                              {at.X - 6, at.Y - 1.5f},
                              {at.X - 1.8f, at.Y - 1.8f}});
        m_canvas.Fill(Grow(emblem, 2.5f), m_traits.Colours.Glow, 0.4f, 4);
        m_canvas.Fill(emblem, Shaded(Lighten(m_trim, 0.15f), emblem.Bounds, 2));
    }

    void PaintCorset()
    {
        const Figure& f = m_figure;
        const Shape corset =
            Intersect(f.Torso(), Grow(Polygon({{f.Mid - f.ShoulderHalf, f.ShoulderY + 22},
                                               {f.Mid, f.ShoulderY + 30},
                                               {f.Mid + f.ShoulderHalf, f.ShoulderY + 22},
                                               {f.Mid + f.ShoulderHalf, f.WaistY + 6},
                                               {f.Mid - f.ShoulderHalf, f.WaistY + 6}}),
                                      1));
        const Colour leather = Hex(0x4a2a30);
        Fill(corset, leather, 7);
        m_canvas.Fill(Outline(corset, 1.4f), m_trim, 0.9f);
        for (float y = f.ShoulderY + 36; y < f.WaistY - 2; y += 9) {
            m_canvas.Fill(Capsule({f.Mid - 5, y}, {f.Mid + 5, y + 6}, 0.8f), Hex(0xe8dcc4));
            m_canvas.Fill(Capsule({f.Mid + 5, y}, {f.Mid - 5, y + 6}, 0.8f), Hex(0xe8dcc4));
        }
        FlatPair(Curve({f.Mid - f.ShoulderHalf + 8, f.ShoulderY + 46},
                       {f.Mid - 10, f.ShoulderY + 60}, {f.Mid - 9, f.WaistY}, 0.8f),
                 Darken(leather, 0.4f));
    }

    void PaintCommUnit()
    {
        const Figure& f = m_figure;
        const Colour glow = m_traits.Colours.Glow;
        const Point at{f.Mid - f.ShoulderHalf * 0.45f, f.ShoulderY + 30};
        m_canvas.Fill(Curve({at.X - 4, at.Y - 8}, {at.X - 10, f.ShoulderY - 2},
                            {f.Mid - f.ShoulderHalf + 8, f.ShoulderY - 4}, 1.2f),
                      Hex(0x2d3340));
        Fill(RoundBox(at, 8, 10, 2.5f), Hex(0x2d3340), 3);
        const Shape screen = RoundBox({at.X, at.Y - 1}, 5.5f, 5, 1.2f);
        m_canvas.Fill(Grow(screen, 3), glow, 0.45f, 5);
        m_canvas.Fill(screen, VerticalGradient(at.Y - 6, Lighten(glow, 0.6f), at.Y + 4, glow));
        m_canvas.Fill(Circle({at.X, at.Y + 6.5f}, 1.3f), Hex(0xff4a4a));
    }

    Canvas& m_canvas;
    const PartTraits& m_traits;
    Figure m_figure;
    Colour m_skin;
    Colour m_shirt;
    Dice m_dice;
    Style m_style;
    Colour m_cloth;
    Colour m_trim;
};

} // namespace

Canvas DrawBody(const PartTraits& traits)
{
    Canvas canvas(BodyWidth, BodyHeight, {});
    if (traits.Empty) {
        PaintEmptySlot(canvas);
        return canvas;
    }
    BodyPainter(canvas, traits).Paint();
    return canvas;
}

} // namespace nb::art
