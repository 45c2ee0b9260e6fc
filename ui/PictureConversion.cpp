#include "ui/PictureConversion.h"

#include <QImage>

namespace nb::ui {

QPixmap ToPixmap(Picture picture)
{
    if (picture.Pixels.empty())
        return {};
    // The image owns the rows from here on, and frees them with its last copy.
    auto* rows = new PixelWords(std::move(picture.Pixels));
    QImage image(
        reinterpret_cast<uchar*>(rows->data()), picture.Width, picture.Height,
        static_cast<qsizetype>(picture.Width) * 4, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<PixelWords*>(owned); }, rows);
    return QPixmap::fromImage(std::move(image));
}

} // namespace nb::ui
