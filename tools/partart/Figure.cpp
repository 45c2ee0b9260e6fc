#include "Figure.h"

namespace nb::art {

Figure MaleFigure()
{
    return {.ShoulderHalf = 37,
            .WaistHalf = 23,
            .HipHalf = 25,
            .WaistY = 192,
            .ArmRadius = 9.5f,
            .LegRadius = 12.5f};
}

Figure FemaleFigure()
{
    return {.ShoulderHalf = 30,
            .WaistHalf = 17,
            .HipHalf = 26,
            .WaistY = 180,
            .ArmRadius = 7.5f,
            .LegRadius = 11.5f};
}

Shape Figure::Torso() const
{
    const float s = ShoulderHalf, w = WaistHalf;
    return Grow(Polygon({{Mid - s + 7, ShoulderY - 2},
                         {Mid + s - 7, ShoulderY - 2},
                         {Mid + s - 9, ShoulderY + 36},
                         {Mid + w - 4, WaistY},
                         {Mid - w + 4, WaistY},
                         {Mid - s + 9, ShoulderY + 36}}),
                7);
}

Shape Figure::Hips() const
{
    return Grow(Polygon({{Mid - WaistHalf + 1, WaistY - 6},
                         {Mid + WaistHalf - 1, WaistY - 6},
                         {Mid + HipHalf - 3, WaistY + 30},
                         {Mid - HipHalf + 3, WaistY + 30}}),
                3);
}

Shape Figure::UpperArm() const
{
    return Capsule({Mid - ShoulderHalf + 3, ShoulderY + 6},
                   {Mid - ShoulderHalf - 5, ShoulderY + 72}, ArmRadius, ArmRadius * 0.85f);
}

Shape Figure::Forearm() const
{
    return Capsule({Mid - ShoulderHalf - 5, ShoulderY + 72},
                   {Mid - ShoulderHalf - 7, ShoulderY + 134}, ArmRadius * 0.85f, ArmRadius * 0.62f);
}

Point Figure::Hand() const
{
    return {Mid - ShoulderHalf - 7.5f, ShoulderY + 145};
}

Point Figure::Knee() const
{
    return {Mid - HipHalf * 0.5f - 1, 292};
}

Shape Figure::Thigh() const
{
    return Capsule({Mid - HipHalf * 0.5f - 1, WaistY + 20}, Knee(), LegRadius, LegRadius * 0.78f);
}

Shape Figure::Shin() const
{
    return Capsule(Knee(), {Mid - HipHalf * 0.5f, 346}, LegRadius * 0.78f, LegRadius * 0.55f);
}

Shape Figure::Boot() const
{
    const float x = Mid - HipHalf * 0.5f;
    return Union(RoundBox({x, 348}, LegRadius * 0.75f, 13, 4),
                 Ellipse({x - 1, 360}, LegRadius * 0.95f, 6.5f));
}

Shape Figure::Head() const
{
    return Union(Ellipse({Mid, 36}, 16.5f, 20), Ellipse({Mid, 47}, 12.5f, 14));
}

Shape Figure::Neck() const
{
    return RoundBox({Mid, 68}, 7.5f, 13, 4);
}

} // namespace nb::art
