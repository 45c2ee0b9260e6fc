#include "ui/Artwork.h"

#include <QImage>
#include <QResource>
#include <QtEndian>
#include <QtGlobal>
#include <bit>
#include <cstring>

static void RegisterArtwork()
{
    // The artwork lives in the ui library, which is static, so it is registered by hand.
    Q_INIT_RESOURCE(artwork);
}

namespace nb::ui {
namespace {

constexpr qsizetype HeaderBytes = 16;
constexpr int MaxSide = 8192;

quint32 Word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

} // namespace

QPixmap ArtworkFromBytes(QByteArrayView bytes, bool bytesOutliveProgram)
{
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), "NBPX", 4) != 0)
        return {};
    const quint32 width = Word(bytes, 4);
    const quint32 height = Word(bytes, 8);
    const quint32 kind = Word(bytes, 12);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || kind > 1 ||
        bytes.size() != HeaderBytes + qsizetype{4} * width * height)
        return {};
    const auto format = kind == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data() + HeaderBytes);
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    const bool inPlace = bytesOutliveProgram && std::endian::native == std::endian::little &&
                         reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0;
    if (inPlace) // read-only: the pixmap shares these rows, nothing is copied
        return QPixmap::fromImage(QImage(pixels, w, h, qsizetype{w} * 4, format));

    QImage image(w, h, format);
    if (image.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qFromLittleEndian<quint32>(pixels + (static_cast<qsizetype>(y) * w + x) * 4);
    }
    return QPixmap::fromImage(std::move(image));
}

QPixmap Artwork(const QString& name)
{
    static const bool registered = (RegisterArtwork(), true);
    Q_UNUSED(registered);
    const QResource resource(QStringLiteral(":/artwork/") + name + QStringLiteral(".pixels"));
    QPixmap pixmap;
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        pixmap = ArtworkFromBytes(
            QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()), true);
    else if (resource.isValid())
        pixmap = ArtworkFromBytes(resource.uncompressedData());
    if (pixmap.isNull())
        qWarning("The artwork \"%s\" is missing or damaged.", qPrintable(name));
    return pixmap;
}

} // namespace nb::ui
