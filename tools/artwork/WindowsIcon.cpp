#include "WindowsIcon.h"

#include <QBuffer>

namespace {

void AppendLittleEndian16(QByteArray& bytes, quint32 value)
{
    bytes.append(static_cast<char>(value & 0xFFu));
    bytes.append(static_cast<char>((value >> 8) & 0xFFu));
}

void AppendLittleEndian32(QByteArray& bytes, quint32 value)
{
    AppendLittleEndian16(bytes, value & 0xFFFFu);
    AppendLittleEndian16(bytes, value >> 16);
}

QByteArray Png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A bitmap as an icon entry holds it: the header with twice the height (colour rows, then the
// mask's), the colour rows bottom up as B, G, R, A bytes, and an empty mask, as alpha decides.
QByteArray Bitmap(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto size = static_cast<quint32>(image.width());
    const quint32 maskRowBytes = (size + 31) / 32 * 4;
    QByteArray bytes;
    AppendLittleEndian32(bytes, 40); // the header's own size
    AppendLittleEndian32(bytes, size);
    AppendLittleEndian32(bytes, size * 2);
    AppendLittleEndian16(bytes, 1);  // planes
    AppendLittleEndian16(bytes, 32); // bits a pixel
    AppendLittleEndian32(bytes, 0);  // not compressed
    AppendLittleEndian32(bytes, size * size * 4 + maskRowBytes * size);
    bytes.append(16, '\0'); // resolution and palette: unused
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            AppendLittleEndian32(bytes, line[x]);
    }
    bytes.append(static_cast<qsizetype>(maskRowBytes) * size, '\0');
    return bytes;
}

} // namespace

QByteArray WindowsIconFile(const QList<QImage>& pictures)
{
    QList<QByteArray> entries;
    for (const QImage& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256)
            return {};
        entries.append(picture.width() == 256 ? Png(picture) : Bitmap(picture));
    }
    QByteArray file;
    AppendLittleEndian16(file, 0);
    AppendLittleEndian16(file, 1); // an icon, not a cursor
    AppendLittleEndian16(file, static_cast<quint32>(entries.size()));
    auto offset = static_cast<quint32>(6 + 16 * entries.size());
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const auto size = static_cast<quint32>(pictures[index].width());
        file.append(static_cast<char>(size & 0xFFu)); // 256 is written as 0
        file.append(static_cast<char>(size & 0xFFu));
        file.append(2, '\0');          // no palette; reserved
        AppendLittleEndian16(file, 1); // planes
        AppendLittleEndian16(file, 32);
        AppendLittleEndian32(file, static_cast<quint32>(entries[index].size()));
        AppendLittleEndian32(file, offset);
        offset += static_cast<quint32>(entries[index].size());
    }
    for (const QByteArray& entry : entries)
        file += entry;
    return file;
}
