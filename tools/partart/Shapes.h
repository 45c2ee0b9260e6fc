#pragma once

#include "Canvas.h"

#include <initializer_list>

namespace nb::art {

struct Point
{
    float X, Y;
};

Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float radiusX, float radiusY);
// A rectangle given by its centre and half sizes, its corners rounded by radius.
Shape RoundBox(Point centre, float halfWidth, float halfHeight, float radius);
// A segment with a round end at each point, radiusA thick at a and radiusB at b.
Shape Capsule(Point a, Point b, float radiusA, float radiusB);
Shape Capsule(Point a, Point b, float radius);
// Any simple polygon, corners in order.
Shape Polygon(std::initializer_list<Point> corners);
// A quadratic curve from a over control to b, radius thick: hair strands, straps, brows.
Shape Curve(Point a, Point control, Point b, float radius);

Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Grown outwards (or shrunk, with a negative amount): rounded corners, outlines.
Shape Grow(Shape a, float amount);
// A band of the given width along the shape's edge.
Shape Outline(Shape a, float width);
// The shape mirrored about the vertical line x = axis.
Shape MirrorX(Shape a, float axis);

// Lit from the upper left: lighter on top, darker below and towards the rim, so a flat
// shape reads as rounded. depth is how far in from the edge the rim shade reaches.
Paint Shaded(Colour base, Box bounds, float depth);
Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom);
Paint RadialGradient(Point centre, float radius, Colour inner, Colour outer);

} // namespace nb::art
