#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nb::art {
namespace {

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

Box Around(Point centre, float halfWidth, float halfHeight)
{
    return {centre.X - halfWidth, centre.Y - halfHeight, centre.X + halfWidth,
            centre.Y + halfHeight};
}

float SegmentDistance(Point a, Point b, float x, float y, float& along)
{
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    along = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / lengthSquared, 0.f, 1.f);
    return Length(x - a.X - dx * along, y - a.Y - dy * along);
}

float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

} // namespace

Shape Circle(Point centre, float radius)
{
    return {[=](float x, float y) { return Length(x - centre.X, y - centre.Y) - radius; },
            Around(centre, radius, radius)};
}

Shape Ellipse(Point centre, float radiusX, float radiusY)
{
    // A close distance estimate, exact on the axes: good enough for a one-pixel edge.
    return {[=](float x, float y) {
                const float px = x - centre.X, py = y - centre.Y;
                const float k0 = Length(px / radiusX, py / radiusY);
                const float k1 = Length(px / (radiusX * radiusX), py / (radiusY * radiusY));
                return k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(radiusX, radiusY);
            },
            Around(centre, radiusX, radiusY)};
}

Shape RoundBox(Point centre, float halfWidth, float halfHeight, float radius)
{
    return {[=](float x, float y) {
                const float qx = std::abs(x - centre.X) - halfWidth + radius;
                const float qy = std::abs(y - centre.Y) - halfHeight + radius;
                return Length(std::max(qx, 0.f), std::max(qy, 0.f)) +
                       std::min(std::max(qx, qy), 0.f) - radius;
            },
            Around(centre, halfWidth, halfHeight)};
}

Shape Capsule(Point a, Point b, float radiusA, float radiusB)
{
    const float reach = std::max(radiusA, radiusB);
    return {[=](float x, float y) {
                float along = 0;
                const float distance = SegmentDistance(a, b, x, y, along);
                return distance - (radiusA + (radiusB - radiusA) * along);
            },
            {std::min(a.X, b.X) - reach, std::min(a.Y, b.Y) - reach, std::max(a.X, b.X) + reach,
             std::max(a.Y, b.Y) + reach}};
}

Shape Capsule(Point a, Point b, float radius)
{
    return Capsule(a, b, radius, radius);
}

Shape Polygon(std::initializer_list<Point> corners)
{
    std::vector<Point> points(corners);
    Box bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const Point& p : points)
        bounds = {std::min(bounds.X0, p.X), std::min(bounds.Y0, p.Y), std::max(bounds.X1, p.X),
                  std::max(bounds.Y1, p.Y)};
    return {[points](float x, float y) {
                float nearest = 1e30f;
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Point& a = points[i];
                    const Point& b = points[j];
                    float along = 0;
                    nearest = std::min(nearest, SegmentDistance(a, b, x, y, along));
                    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
                        inside = !inside;
                }
                return inside ? -nearest : nearest;
            },
            bounds};
}

Shape Curve(Point a, Point control, Point b, float radius)
{
    // A chain of short segments follows the curve closely at these sizes.
    constexpr int Steps = 12;
    std::vector<Point> points;
    for (int i = 0; i <= Steps; ++i) {
        const float t = float(i) / Steps, u = 1.f - t;
        points.push_back({u * u * a.X + 2 * u * t * control.X + t * t * b.X,
                          u * u * a.Y + 2 * u * t * control.Y + t * t * b.Y});
    }
    Box bounds{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Point& p : points)
        bounds = {std::min(bounds.X0, p.X - radius), std::min(bounds.Y0, p.Y - radius),
                  std::max(bounds.X1, p.X + radius), std::max(bounds.Y1, p.Y + radius)};
    return {[points, radius](float x, float y) {
                float nearest = 1e30f;
                for (std::size_t i = 1; i < points.size(); ++i) {
                    float along = 0;
                    nearest =
                        std::min(nearest, SegmentDistance(points[i - 1], points[i], x, y, along));
                }
                return nearest - radius;
            },
            bounds};
}

Shape Union(Shape a, Shape b)
{
    const Box bounds{std::min(a.Bounds.X0, b.Bounds.X0), std::min(a.Bounds.Y0, b.Bounds.Y0),
                     std::max(a.Bounds.X1, b.Bounds.X1), std::max(a.Bounds.Y1, b.Bounds.Y1)};
    return {[a = std::move(a.Distance), b = std::move(b.Distance)](float x, float y) {
                return std::min(a(x, y), b(x, y));
            },
            bounds};
}

Shape Minus(Shape a, Shape b)
{
    const Box bounds = a.Bounds;
    return {[a = std::move(a.Distance), b = std::move(b.Distance)](float x, float y) {
                return std::max(a(x, y), -b(x, y));
            },
            bounds};
}

Shape Intersect(Shape a, Shape b)
{
    const Box bounds{std::max(a.Bounds.X0, b.Bounds.X0), std::max(a.Bounds.Y0, b.Bounds.Y0),
                     std::min(a.Bounds.X1, b.Bounds.X1), std::min(a.Bounds.Y1, b.Bounds.Y1)};
    return {[a = std::move(a.Distance), b = std::move(b.Distance)](float x, float y) {
                return std::max(a(x, y), b(x, y));
            },
            bounds};
}

Shape Grow(Shape a, float amount)
{
    const Box bounds{a.Bounds.X0 - amount, a.Bounds.Y0 - amount, a.Bounds.X1 + amount,
                     a.Bounds.Y1 + amount};
    return {[a = std::move(a.Distance), amount](float x, float y) { return a(x, y) - amount; },
            bounds};
}

Shape Outline(Shape a, float width)
{
    const float half = width / 2;
    const Box bounds{a.Bounds.X0 - half, a.Bounds.Y0 - half, a.Bounds.X1 + half,
                     a.Bounds.Y1 + half};
    return {
        [a = std::move(a.Distance), half](float x, float y) { return std::abs(a(x, y)) - half; },
        bounds};
}

Shape MirrorX(Shape a, float axis)
{
    const Box bounds{2 * axis - a.Bounds.X1, a.Bounds.Y0, 2 * axis - a.Bounds.X0, a.Bounds.Y1};
    return {[a = std::move(a.Distance), axis](float x, float y) { return a(2 * axis - x, y); },
            bounds};
}

Paint Shaded(Colour base, Box bounds, float depth)
{
    const Colour top = Lighten(base, 0.22f);
    const Colour bottom = Darken(base, 0.30f);
    return [=](float x, float y, float distance) {
        const float down =
            std::clamp((y - bounds.Y0) / std::max(bounds.Y1 - bounds.Y0, 1.f), 0.f, 1.f);
        const float across =
            std::clamp((x - bounds.X0) / std::max(bounds.X1 - bounds.X0, 1.f), 0.f, 1.f);
        Colour colour = Mix(top, bottom, down);
        colour = Darken(colour, 0.18f * SmoothStep(0.45f, 1.f, across));
        const float rim = 1.f - SmoothStep(0.f, depth, -distance);
        return Darken(colour, 0.38f * rim);
    };
}

Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom)
{
    return [=](float, float y, float) {
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f));
    };
}

Paint RadialGradient(Point centre, float radius, Colour inner, Colour outer)
{
    return [=](float x, float y, float) {
        return Mix(inner, outer, std::clamp(Length(x - centre.X, y - centre.Y) / radius, 0.f, 1.f));
    };
}

} // namespace nb::art
