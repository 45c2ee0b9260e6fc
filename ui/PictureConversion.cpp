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

QPixmap ToPixmap(SharedPicture picture)
{
    if (!picture || picture->Pixels.empty())
        return {};
    // Read-only rows: anything that would write to them gets a copy of its own.
    const auto* rows = reinterpret_cast<const uchar*>(picture->Pixels.data());
    const int width = picture->Width;
    const int height = picture->Height;
    auto* holder = new SharedPicture(std::move(picture));
    QImage image(
        rows, width, height, static_cast<qsizetype>(width) * 4, QImage::Format_RGB32,
        [](void* held) { delete static_cast<SharedPicture*>(held); }, holder);
    return QPixmap::fromImage(std::move(image));
}

} // namespace nb::ui
