#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace nb::art {

struct Colour
{
    float R = 0, G = 0, B = 0;
};

// 0xRRGGBB.
constexpr Colour Hex(std::uint32_t rgb)
{
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
            float(rgb & 0xff) / 255.f};
}

constexpr Colour Mix(Colour a, Colour b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

constexpr Colour Lighten(Colour c, float t)
{
    return Mix(c, {1, 1, 1}, t);
}
constexpr Colour Darken(Colour c, float t)
{
    return Mix(c, {0, 0, 0}, t);
}

struct Box
{
    float X0, Y0, X1, Y1;
};

// A shape as a signed distance: negative inside, positive outside, in pixels. Bounds holds
// every point where the distance is negative.
struct Shape
{
    std::function<float(float x, float y)> Distance;
    Box Bounds;
};

// The colour of a shape at a point, given how deep inside it the point lies (distance <= 0).
using Paint = std::function<Colour(float x, float y, float distance)>;

// An RGB picture drawn with anti-aliased shapes.
class Canvas
{
public:
    Canvas(int width, int height, Colour background);

    int Width() const { return m_width; }

    // Shapes are given in drawing units; a zoom above 1 draws them larger about the centre.
    void Zoom(float scale, float centreX, float centreY);
    int Height() const { return m_height; }

    // Paints the shape; its edge is blurred over softness pixels (1 is a crisp edge).
    void Fill(const Shape& shape, const Paint& paint, float alpha = 1.f, float softness = 1.f);
    void Fill(const Shape& shape, Colour colour, float alpha = 1.f, float softness = 1.f);

    Colour At(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }
    void Set(int x, int y, Colour colour) { m_pixels[std::size_t(y) * m_width + x] = colour; }

    // 8-bit RGB rows, top to bottom, as the JPEG encoder takes them.
    std::vector<std::uint8_t> ToRgb8() const;

private:
    int m_width;
    int m_height;
    float m_scale = 1.f;
    float m_centreX = 0.f;
    float m_centreY = 0.f;
    std::vector<Colour> m_pixels;
};

} // namespace nb::art
