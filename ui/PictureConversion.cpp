#include "ui/PictureConversion.h"

#include <QImage>

namespace nb::ui {

QPixmap ToPixmap(const Picture& picture)
{
    const QImage view(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3,
                      QImage::Format_RGB888);
    return QPixmap::fromImage(view);
}

} // namespace nb::ui
