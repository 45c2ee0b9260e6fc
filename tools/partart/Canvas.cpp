#include "Canvas.h"

#include <cmath>

namespace nb::art {

Canvas::Canvas(int width, int height, Colour background)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, background)
{
}

void Canvas::Zoom(float scale, float centreX, float centreY)
{
    m_scale = scale;
    m_centreX = centreX;
    m_centreY = centreY;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float alpha, float softness)
{
    // Bounds and distances are in drawing units; pixels are m_scale of them.
    const auto toPixelX = [this](float x) { return m_centreX + (x - m_centreX) * m_scale; };
    const auto toPixelY = [this](float y) { return m_centreY + (y - m_centreY) * m_scale; };
    const float margin = softness + 1.f;
    const int x0 = std::max(0, int(std::floor(toPixelX(shape.Bounds.X0) - margin)));
    const int y0 = std::max(0, int(std::floor(toPixelY(shape.Bounds.Y0) - margin)));
    const int x1 = std::min(m_width, int(std::ceil(toPixelX(shape.Bounds.X1) + margin)));
    const int y1 = std::min(m_height, int(std::ceil(toPixelY(shape.Bounds.Y1) + margin)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = m_centreX + (float(x) + 0.5f - m_centreX) / m_scale;
            const float py = m_centreY + (float(y) + 0.5f - m_centreY) / m_scale;
            const float distance = shape.Distance(px, py) * m_scale;
            const float coverage = std::clamp(0.5f - distance / softness, 0.f, 1.f) * alpha;
            if (coverage <= 0.f)
                continue;
            const Colour colour = paint(px, py, std::min(distance, 0.f) / m_scale);
            Set(x, y, Mix(At(x, y), colour, coverage));
        }
    }
}

void Canvas::Fill(const Shape& shape, Colour colour, float alpha, float softness)
{
    Fill(
        shape, [colour](float, float, float) { return colour; }, alpha, softness);
}

std::vector<std::uint8_t> Canvas::ToRgb8() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_pixels.size() * 3);
    const auto channel = [](float value) {
        return std::uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    for (const Colour& pixel : m_pixels) {
        bytes.push_back(channel(pixel.R));
        bytes.push_back(channel(pixel.G));
        bytes.push_back(channel(pixel.B));
    }
    return bytes;
}

} // namespace nb::art
