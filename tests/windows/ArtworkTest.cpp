#include "ui/Artwork.h"

#include <QImage>
#include <QPainter>
#include <QResource>
#include <gtest/gtest.h>

namespace nb::ui::test {
namespace {

struct ShippedArtwork
{
    const char* Name;
    QSize Size;
    bool Clear; // has alpha, and its bottom-left pixel (the key colour) is clear
};

class Artwork : public testing::TestWithParam<ShippedArtwork>
{
};

// Each window draws these at their design size; the transparent ones are left out by alpha alone.
TEST_P(Artwork, LoadsAtItsDesignSizeWithItsTransparency)
{
    const ShippedArtwork& art = GetParam();
    const QPixmap pixmap = ui::Artwork(art.Name);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), art.Size);
    EXPECT_EQ(pixmap.hasAlphaChannel(), art.Clear);
    const QImage image = pixmap.toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), art.Clear ? 0 : 255);
    // Something is drawn on it: not one flat colour.
    EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2, image.height() / 2));
}

// Nothing is decoded or copied at start: the build keeps the pixels uncompressed, in words the
// pixmap can draw from where they lie.
TEST_P(Artwork, IsBuiltInAsPixelsDrawnInPlace)
{
    ASSERT_FALSE(ui::Artwork(GetParam().Name).isNull()); // registers the artwork
    const QResource resource(QStringLiteral(":/artwork/%1.pixels").arg(GetParam().Name));
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(reinterpret_cast<quintptr>(resource.data()) % alignof(quint32), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Artwork,
                         testing::Values(ShippedArtwork{"background-pattern", {646, 521}, false},
                                         ShippedArtwork{"background", {646, 521}, true},
                                         ShippedArtwork{"main-backdrop", {646, 521}, false},
                                         ShippedArtwork{"button", {345, 105}, true}),
                         [](const testing::TestParamInfo<ShippedArtwork>& param) {
                             QString name = param.param.Name;
                             return name.remove('-').toStdString();
                         });

// The main window draws its backdrop in one piece: the background picture over the pattern, as
// the other windows draw the two, and the base figure, opaque, in its place.
TEST(MainBackdrop, IsTheBackgroundPictureOverThePatternWithTheBaseFigure)
{
    QImage expected =
        ui::Artwork("background-pattern").toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawPixmap(0, 0, ui::Artwork("background"));
    painter.end();
    const QImage backdrop =
        ui::Artwork("main-backdrop").toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(backdrop.size(), expected.size());
    const QRect figure(424, 32, 193, 457);
    int outsideDiffer = 0;
    int insideDiffer = 0;
    for (int y = 0; y < backdrop.height(); ++y) {
        for (int x = 0; x < backdrop.width(); ++x) {
            const bool differs = backdrop.pixel(x, y) != expected.pixel(x, y);
            (figure.contains(x, y) ? insideDiffer : outsideDiffer) += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(outsideDiffer, 0);
    // The showcase covers nearly all of its place.
    EXPECT_GT(insideDiffer, figure.width() * figure.height() * 9 / 10);
}

QByteArray Header(quint32 width, quint32 height, quint32 kind)
{
    QByteArray bytes("NBPX", 4);
    for (quint32 value : {width, height, kind}) {
        for (int shift = 0; shift <= 24; shift += 8)
            bytes.append(static_cast<char>((value >> shift) & 0xFFu));
    }
    return bytes;
}

// Words as the generator writes them: 0xAARRGGBB, least significant byte first.
QByteArray Pixels(std::initializer_list<quint32> words)
{
    QByteArray bytes;
    for (quint32 word : words) {
        for (int shift = 0; shift <= 24; shift += 8)
            bytes.append(static_cast<char>((word >> shift) & 0xFFu));
    }
    return bytes;
}

TEST(ArtworkBytes, ReadInPlaceOrCopiedGiveTheSamePremultipliedPixels)
{
    const QByteArray bytes =
        Header(2, 2, 1) + Pixels({0xFF102030u, 0x80400000u, 0x00000000u, 0xFFFFFFFFu});
    for (bool inPlace : {true, false}) {
        const QImage image = ArtworkFromBytes(bytes, inPlace).toImage();
        ASSERT_EQ(image.size(), QSize(2, 2)) << inPlace;
        ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied) << inPlace;
        EXPECT_EQ(reinterpret_cast<const quint32*>(image.constScanLine(0))[0], 0xFF102030u);
        EXPECT_EQ(reinterpret_cast<const quint32*>(image.constScanLine(0))[1], 0x80400000u);
        EXPECT_EQ(reinterpret_cast<const quint32*>(image.constScanLine(1))[0], 0x00000000u);
        EXPECT_EQ(reinterpret_cast<const quint32*>(image.constScanLine(1))[1], 0xFFFFFFFFu);
    }
    // Rows that start off a word boundary are copied rather than read in place.
    const QByteArray shifted = "x" + bytes;
    const QImage copied = ArtworkFromBytes(QByteArrayView(shifted).sliced(1), true).toImage();
    ASSERT_EQ(copied.size(), QSize(2, 2));
    EXPECT_EQ(copied.pixel(0, 0), 0xFF102030u);
    EXPECT_FALSE(ArtworkFromBytes(Header(1, 1, 0) + Pixels({0xFF0000FFu})).hasAlphaChannel());
}

TEST(ArtworkBytes, DamagedBytesGiveNoPicture)
{
    const QByteArray pixel = Pixels({0xFF000000u});
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("NBPX"), "NBPY" + Header(1, 1, 0).mid(4) + pixel,
          Header(1, 1, 0), Header(1, 1, 0) + pixel + pixel, Header(2, 1, 0) + pixel,
          Header(0, 1, 0), Header(1, 1, 2) + pixel, Header(0x40000001u, 4, 0) + pixel,
          Header(100000, 100000, 1) + pixel})
        EXPECT_TRUE(ArtworkFromBytes(bytes).isNull()) << bytes.toHex().toStdString();
}

} // namespace
} // namespace nb::ui::test
