#pragma once

#include "Canvas.h"

#include <filesystem>

namespace nb::art {

// Writes the canvas as a baseline JPEG with full colour resolution, so thin lines keep their
// colour. Throws std::runtime_error when encoding or writing fails.
void WriteJpeg(const std::filesystem::path& file, const Canvas& canvas);

} // namespace nb::art
