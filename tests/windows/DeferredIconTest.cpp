#include "ui/DeferredIcon.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace nb::ui::test {
namespace {

// The menu bar's overflow button draws the style's own icon, at every size and as painted.
TEST(DeferredIcon, DrawsTheStylesOwnIcon)
{
    const QStyle& style = *QApplication::style();
    const QIcon deferred = DeferredStandardIcon(style, QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon own = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(own.isNull());
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
    for (const int side : {16, 24, 32}) {
        EXPECT_EQ(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        const QImage drawn = deferred.pixmap(side).toImage();
        EXPECT_FALSE(drawn.isNull()) << side;
        EXPECT_EQ(drawn, own.pixmap(side).toImage()) << side;
    }
    auto painted = [](const QIcon& icon) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
        painter.end();
        return image;
    };
    EXPECT_EQ(painted(deferred), painted(own));
}

} // namespace
} // namespace nb::ui::test
