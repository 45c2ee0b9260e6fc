// The icon file Windows reads for a program (.ico): one picture at each size, the way Explorer
// and the resource compiler take it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The .ico file holding the given square pictures, each 1 to 256 pixels wide, in the order given.
// Those below 256 pixels are stored as 32-bit bitmaps with alpha, which every reader of icons
// knows; the 256-pixel one as PNG, as Windows stores it, which keeps the file small. Returns an
// empty array for a picture that is not square or is out of that range.
QByteArray WindowsIconFile(const QList<QImage>& pictures);
