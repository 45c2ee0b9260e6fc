// Draws the windows' artwork: the background pattern, the background picture, the base figure
// behind the previews and the button plate, each at 1x and, for high-density screens, at 2x
// ("name@2x.png", which Qt picks by itself). Run once; the PNGs it writes are committed in
// ui/artwork and built into the editor's resources.
//   artwork-generator OUTPUT_FOLDER
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

constexpr QSize MainClientSize{646, 521};

// A clear image of the given size in logical pixels; painting on it is scaled to its density.
QImage NewImage(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// Small stars of varied brightness; a fixed seed keeps the artwork the same on every run.
void DrawStars(QPainter& painter, QSize size, int count, quint32 seed, int maxAlpha)
{
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.bounded(size.width()), random.bounded(size.height()));
        const double radius = 0.4 + random.bounded(1.1);
        const int alpha = 60 + random.bounded(maxAlpha - 60);
        const QColor tint = random.bounded(4) == 0 ? QColor(255, 214, 170) : QColor(190, 225, 255);
        painter.setBrush(QColor(tint.red(), tint.green(), tint.blue(), alpha));
        painter.drawEllipse(at, radius, radius);
    }
}

// Deep space with a faint hexagonal grid: reads as a ship's screen behind the controls.
QImage BackgroundPattern(int scale)
{
    QImage image = NewImage(MainClientSize, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, MainClientSize.width() * 0.3, MainClientSize.height());
    sky.setColorAt(0.0, QColor(10, 16, 34));
    sky.setColorAt(0.55, QColor(6, 10, 22));
    sky.setColorAt(1.0, QColor(14, 8, 26));
    painter.fillRect(image.rect(), sky);

    painter.setPen(QPen(QColor(70, 130, 200, 22), 1.0));
    const double side = 18.0;
    const double width = side * std::sqrt(3.0);
    for (int row = -1; row * side * 1.5 < MainClientSize.height() + side; ++row) {
        for (int column = -1; column * width < MainClientSize.width() + width; ++column) {
            const double cx = column * width + (row % 2 != 0 ? width / 2 : 0);
            const double cy = row * side * 1.5;
            QPolygonF hexagon;
            for (int corner = 0; corner < 6; ++corner) {
                const double angle = M_PI / 3 * corner + M_PI / 6;
                hexagon << QPointF(cx + side * std::cos(angle), cy + side * std::sin(angle));
            }
            painter.drawPolygon(hexagon);
        }
    }
    DrawStars(painter, MainClientSize, 260, 7, 200);
    return image;
}

void DrawGlow(QPainter& painter, QPointF centre, double radius, QColor colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    glow.setColorAt(1.0, edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}

// Nebula light and a ringed planet over the pattern; its bottom-left corner stays clear, so
// that corner's colour masks every clear pixel.
QImage BackgroundPicture(int scale)
{
    QImage image = NewImage(MainClientSize, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlow(painter, {90, 60}, 260, QColor(60, 90, 200, 70));
    DrawGlow(painter, {300, 130}, 200, QColor(150, 60, 190, 45));
    DrawGlow(painter, {560, 470}, 240, QColor(30, 150, 190, 50));
    DrawGlow(painter, {470, 40}, 120, QColor(230, 120, 80, 30));

    // A planet low on the right, lit from the upper left.
    const QPointF planet(600, 520);
    QRadialGradient body(planet + QPointF(-40, -50), 170);
    body.setColorAt(0.0, QColor(90, 150, 200, 230));
    body.setColorAt(0.6, QColor(30, 60, 110, 230));
    body.setColorAt(1.0, QColor(8, 14, 30, 230));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(140, 210, 255, 120), 2));
    painter.drawEllipse(planet, 130, 130);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(160, 220, 255, 70), 3));
    painter.drawEllipse(planet, 200, 40);

    // Thin HUD corner marks.
    painter.setPen(QPen(QColor(120, 200, 255, 110), 2));
    painter.drawPolyline(QPolygonF({{12, 44}, {12, 12}, {44, 12}}));
    painter.drawPolyline(QPolygonF({{600, 12}, {634, 12}, {634, 44}}));
    DrawStars(painter, MainClientSize, 70, 11, 255);
    painter.end();
    image.setPixelColor(0, image.height() - 1, Qt::transparent);
    return image;
}

// The showcase behind the previews: a dark framed panel with a lit pedestal, shaped so that
// its edges show around the 60 x 60 head and the 160 x 375 body.
QImage BaseFigure(int scale)
{
    const QSize size(193, 457);
    QImage image = NewImage(size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath frame;
    frame.addRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 14, 14);
    QLinearGradient panel(0, 0, 0, size.height());
    panel.setColorAt(0.0, QColor(20, 32, 58));
    panel.setColorAt(1.0, QColor(8, 12, 26));
    painter.fillPath(frame, panel);
    painter.setPen(QPen(QColor(90, 170, 240, 200), 2));
    painter.drawPath(frame);

    // A beam rising from the pedestal.
    QLinearGradient beam(0, size.height(), 0, 0);
    beam.setColorAt(0.0, QColor(80, 200, 255, 90));
    beam.setColorAt(1.0, QColor(80, 200, 255, 0));
    painter.fillRect(QRectF(30, 40, size.width() - 60, size.height() - 60), beam);

    // Rings framing the head preview at (64, 10).
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 210, 255, 160), 2));
    painter.drawEllipse(QPointF(94, 40), 36, 36);

    // The pedestal.
    QRadialGradient disc(QPointF(96.5, 446), 90);
    disc.setColorAt(0.0, QColor(140, 230, 255, 230));
    disc.setColorAt(1.0, QColor(30, 90, 150, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(96.5, 446), 90, 12);
    return image;
}

// One plate for all four buttons: chamfered, brushed metal, a cyan edge; the label sits in
// its middle.
QImage ButtonPlate(int scale)
{
    const QSize size(345, 105);
    QImage image = NewImage(size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(14, 16, 316, 73);
    const double cut = 18;
    QPolygonF plate({{outer.left() + cut, outer.top()},
                     {outer.right() - cut, outer.top()},
                     {outer.right(), outer.top() + cut},
                     {outer.right(), outer.bottom() - cut},
                     {outer.right() - cut, outer.bottom()},
                     {outer.left() + cut, outer.bottom()},
                     {outer.left(), outer.bottom() - cut},
                     {outer.left(), outer.top() + cut}});

    // Soft outer glow.
    for (int i = 6; i > 0; --i) {
        painter.setPen(QPen(QColor(60, 170, 255, 10 + 6 * (6 - i)), i * 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(plate);
    }
    QLinearGradient metal(0, outer.top(), 0, outer.bottom());
    metal.setColorAt(0.0, QColor(52, 74, 112));
    metal.setColorAt(0.48, QColor(24, 38, 66));
    metal.setColorAt(0.52, QColor(16, 26, 48));
    metal.setColorAt(1.0, QColor(30, 46, 80));
    painter.setBrush(metal);
    painter.setPen(QPen(QColor(110, 210, 255), 2));
    painter.drawPolygon(plate);

    // Inner line and two indicator lights.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 210, 255, 70), 1));
    painter.drawPolygon(
        QTransform().translate(172.5, 52.5).scale(0.94, 0.84).translate(-172.5, -52.5).map(plate));
    DrawGlow(painter, {outer.left() + 26, 52.5}, 7, QColor(120, 230, 255, 230));
    DrawGlow(painter, {outer.right() - 26, 52.5}, 7, QColor(120, 230, 255, 230));
    painter.end();
    image.setPixelColor(0, image.height() - 1, Qt::transparent);
    return image;
}

// The chunk check value PNG asks for (CRC-32, as zlib computes it).
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFFu));
}

void AppendChunk(QByteArray& file, const char* type, const QByteArray& data)
{
    QByteArray chunk(type);
    chunk += data;
    AppendBigEndian(file, static_cast<quint32>(data.size()));
    file += chunk;
    AppendBigEndian(file, Crc32(chunk));
}

// An 8-bit RGBA PNG whose rows carry no prediction filter. Qt's writer picks filters such as
// Paeth, whose undoing costs the editor more at every start than the smaller file saves; the
// unfiltered rows compress about as well here.
QByteArray UnfilteredPng(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const auto rowBytes = static_cast<qsizetype>(image.width()) * 4;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray header;
    AppendBigEndian(header, static_cast<quint32>(image.width()));
    AppendBigEndian(header, static_cast<quint32>(image.height()));
    header.append("\x08\x06\x00\x00\x00",
                  5); // 8 bits, RGBA, deflate, no filter choice, no interlace

    QByteArray file("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", qCompress(rows, 9).mid(4)); // a zlib stream after Qt's size
    AppendChunk(file, "IEND", {});
    return file;
}

bool Save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = folder + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(UnfilteredPng(image)) >= 0 && file.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork-generator OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool saved = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? ".png" : "@2x.png";
        saved = Save(BackgroundPattern(scale), folder, "background-pattern" + suffix) &&
                Save(BackgroundPicture(scale), folder, "background" + suffix) &&
                Save(BaseFigure(scale), folder, "base-figure" + suffix) &&
                Save(ButtonPlate(scale), folder, "button" + suffix) && saved;
    }
    return saved ? 0 : 1;
}
