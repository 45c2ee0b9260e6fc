#pragma once

#include <QByteArrayView>
#include <QPixmap>
#include <QString>

namespace nb::ui {

// The windows' artwork, built into the program as the pixels the windows draw, so that nothing
// is decoded at start. A file is a 16-byte header, "NBPX", then width, height and kind (0 opaque,
// 1 with alpha) as little-endian 32-bit numbers, then the rows top to bottom: one little-endian
// 32-bit 0xAARRGGBB word a pixel, colour premultiplied by alpha (alpha 255 when opaque).

// The artwork named, e.g. "background" for :/artwork/background.pixels; a null pixmap if the
// resource is missing or damaged (a warning says which).
QPixmap Artwork(const QString& name);

// The same for the file's bytes. Where they are aligned for 32-bit words and stay in place as
// long as the program runs (as built-in resources do), the pixmap draws from them directly.
QPixmap ArtworkFromBytes(QByteArrayView bytes, bool bytesOutliveProgram = false);

} // namespace nb::ui
