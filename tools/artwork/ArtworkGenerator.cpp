// Draws the windows' artwork: the background pattern, the background picture, the main window's
// backdrop (the two with the base figure behind the previews) and the button plate. The build
// runs it and builds the files it writes into the editor's resources uncompressed, in the pixel
// layout the editor draws from, so that starting the editor decodes nothing (see ui/Artwork.h for
// the layout).
//   artwork-generator OUTPUT_FOLDER
// With --icons it draws the program's icon instead, for the desktop: a PNG at each usual size
// and an SVG, named for the icon theme's folders (16x16/apps/NAME.png, scalable/apps/NAME.svg).
//   artwork-generator --icons OUTPUT_FOLDER NAME
// With --windows-icon it writes the same icon as the .ico file of the Windows programs.
//   artwork-generator --windows-icon FILE
// With --steam it draws the pictures Add to Steam gives Steam's library, at the sizes Steam
// shows them (game/SteamArtwork.h), the title set in the bundled font FONT.
//   artwork-generator --steam OUTPUT_FOLDER FONT
#include "WindowsIcon.h"
#include "core/Crc32.h"
#include "game/SteamArtwork.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr QSize MainClientSize{646, 521};
// Where the main window shows the base figure, behind its head and body.
constexpr QPoint MainShowcasePlace{424, 32};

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

// Deep space with a faint hexagonal grid, at any size: reads as a ship's screen behind the
// controls. The grid's cells keep their size up to the main window's height and grow beyond it.
void DrawPattern(QPainter& painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
    sky.setColorAt(0.0, QColor(10, 16, 34));
    sky.setColorAt(0.55, QColor(6, 10, 22));
    sky.setColorAt(1.0, QColor(14, 8, 26));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);

    painter.setPen(QPen(QColor(70, 130, 200, 22), 1.0));
    const double side =
        18.0 * std::max(1.0, size.height() / static_cast<double>(MainClientSize.height()));
    const double width = side * std::sqrt(3.0);
    for (int row = -1; row * side * 1.5 < size.height() + side; ++row) {
        for (int column = -1; column * width < size.width() + width; ++column) {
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
    const double area = static_cast<double>(size.width()) * size.height() /
                        (static_cast<double>(MainClientSize.width()) * MainClientSize.height());
    DrawStars(painter, size, static_cast<int>(260 * area), 7, 200);
}

QImage BackgroundPattern(int scale)
{
    QImage image = NewImage(MainClientSize, scale);
    QPainter painter(&image);
    DrawPattern(painter, MainClientSize);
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

// The main window's backdrop: the background picture over the pattern, which there both cover
// the whole window, and the showcase in its place, as one opaque picture that the window draws
// by plain copying.
QImage MainBackdrop(int scale)
{
    QImage image = BackgroundPattern(scale);
    QPainter painter(&image);
    painter.drawImage(0, 0, BackgroundPicture(scale));
    painter.drawImage(MainShowcasePlace, BaseFigure(scale));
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

bool Save(const QImage& image, const QString& folder, const QString& name);
bool Write(const QString& path, const QByteArray& bytes);

// The icon on a 256 x 256 canvas: a hexagonal badge of the ship's screens with a character's
// head and shoulders in it, lit from above. Drawn with shapes only, so that it scales to any size.
void DrawIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF badge;
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = M_PI / 3 * corner + M_PI / 6;
        badge << QPointF(128 + 118 * std::cos(angle), 128 + 118 * std::sin(angle));
    }
    QLinearGradient panel(0, 10, 0, 246);
    panel.setColorAt(0.0, QColor(34, 56, 98));
    panel.setColorAt(1.0, QColor(8, 12, 28));
    painter.setBrush(panel);
    painter.setPen(QPen(QColor(110, 210, 255), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(badge);

    QRadialGradient glow(QPointF(128, 150), 100);
    glow.setColorAt(0.0, QColor(80, 200, 255, 120));
    glow.setColorAt(1.0, QColor(80, 200, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(128, 150), 100, 100);

    // Shoulders, then the head with a visor.
    QLinearGradient suit(0, 150, 0, 230);
    suit.setColorAt(0.0, QColor(200, 235, 255));
    suit.setColorAt(1.0, QColor(90, 160, 220));
    painter.setBrush(suit);
    QPainterPath shoulders;
    shoulders.moveTo(44, 250);
    shoulders.cubicTo(50, 176, 90, 158, 128, 158);
    shoulders.cubicTo(166, 158, 206, 176, 212, 250);
    shoulders.closeSubpath();
    QPainterPath inside;
    inside.addPolygon(badge);
    painter.drawPath(shoulders.intersected(inside));
    painter.drawEllipse(QPointF(128, 106), 42, 46);
    painter.setBrush(QColor(16, 30, 60));
    painter.drawRoundedRect(QRectF(96, 94, 64, 22), 11, 11);
    painter.setBrush(QColor(120, 230, 255));
    painter.drawRoundedRect(QRectF(104, 100, 48, 8), 4, 4);
}

QImage IconPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / 256.0, size / 256.0);
    DrawIcon(painter);
    return image;
}

bool SaveIcons(const QString& folder, const QString& name)
{
    bool saved = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString sizeFolder = folder + QString("/%1x%1/apps").arg(size);
        saved = QDir().mkpath(sizeFolder) && Save(IconPicture(size), sizeFolder, name + ".png") &&
                saved;
    }
    const QString scalable = folder + "/scalable/apps";
    if (!QDir().mkpath(scalable))
        return false;
    QSvgGenerator svg;
    svg.setFileName(scalable + "/" + name + ".svg");
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle("Nebulark Character Editor");
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s/%s.svg\n", qPrintable(scalable), qPrintable(name));
        return false;
    }
    DrawIcon(painter);
    return painter.end() && saved;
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
    // The chunk check value PNG asks for.
    AppendBigEndian(file, nb::Crc32(std::string_view(chunk.constData(),
                                                     static_cast<std::size_t>(chunk.size()))));
}

bool IsOpaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// An 8-bit RGB or RGBA PNG whose rows carry no prediction filter (the desktop icons): cheap to
// decode, and about as small as Qt's filtered rows here. An opaque picture has no alpha channel.
QByteArray UnfilteredPng(const QImage& source)
{
    const bool opaque = IsOpaque(source);
    const QImage image =
        source.convertToFormat(opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    const auto rowBytes = static_cast<qsizetype>(image.width()) * (opaque ? 3 : 4);
    QByteArray rows;
    rows.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray header;
    AppendBigEndian(header, static_cast<quint32>(image.width()));
    AppendBigEndian(header, static_cast<quint32>(image.height()));
    header.append('\x08');                   // 8 bits a channel
    header.append(opaque ? '\x02' : '\x06'); // RGB or RGBA
    header.append("\x00\x00\x00", 3);        // deflate, per-row filters, no interlace

    QByteArray file("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", qCompress(rows, 9).mid(4)); // a zlib stream after Qt's size
    AppendChunk(file, "IEND", {});
    return file;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool Save(const QImage& image, const QString& folder, const QString& name)
{
    return Write(folder + "/" + name, UnfilteredPng(image));
}

void AppendLittleEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFFu));
}

// The header and rows ui/Artwork.h reads: premultiplied 0xAARRGGBB words, little-endian; opaque
// artwork is marked so, and is drawn by plain copying.
bool SavePixels(const QImage& source, const QString& folder, const QString& name)
{
    const bool opaque = IsOpaque(source);
    const QImage image =
        source.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes("NBPX", 4);
    AppendLittleEndian(bytes, static_cast<quint32>(image.width()));
    AppendLittleEndian(bytes, static_cast<quint32>(image.height()));
    AppendLittleEndian(bytes, opaque ? 0u : 1u);
    bytes.reserve(bytes.size() + image.sizeInBytes());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            AppendLittleEndian(bytes, line[x]);
    }
    return Write(folder + "/" + name, bytes);
}

// Deep space as the background pattern draws it, with two glows of the background picture.
void DrawSpace(QPainter& painter, QSize size)
{
    DrawPattern(painter, size);
    const double unit = std::min(size.width(), size.height());
    DrawGlow(painter, {size.width() * 0.15, size.height() * 0.12}, unit * 0.7,
             QColor(60, 90, 200, 70));
    DrawGlow(painter, {size.width() * 0.85, size.height() * 0.9}, unit * 0.6,
             QColor(30, 150, 190, 50));
}

// The editor's name in two lines, centred in the box, as large as fits, in the bundled font.
void DrawTitle(QPainter& painter, const QRectF& box, const QString& family)
{
    const int flags = Qt::AlignCenter;
    const QString title = QStringLiteral("NEBULARK\nCharacter Editor");
    QFont font(family);
    font.setBold(true);
    for (int pixels = static_cast<int>(box.height() * 0.45); pixels > 8; pixels -= 2) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(box.toRect(), flags, title);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(box.translated(box.height() * 0.02, box.height() * 0.03), flags, title);
    painter.setPen(QColor(190, 235, 255));
    painter.drawText(box, flags, title);
}

void DrawIconAt(QPainter& painter, QPointF centre, double size)
{
    painter.save();
    painter.translate(centre - QPointF(size / 2, size / 2));
    painter.scale(size / 256.0, size / 256.0);
    DrawIcon(painter);
    painter.restore();
}

QImage OpaqueImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A capsule: the space, the icon and the title below it.
QImage Capsule(QSize size, const QString& family, bool wide)
{
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    DrawSpace(painter, size);
    if (wide) {
        const double icon = size.height() * 0.62;
        DrawIconAt(painter, {size.height() * 0.5, size.height() * 0.5}, icon);
        DrawTitle(painter,
                  QRectF(size.height() * 0.9, size.height() * 0.2,
                         size.width() - size.height() * 0.95, size.height() * 0.6),
                  family);
    } else {
        DrawIconAt(painter, {size.width() * 0.5, size.height() * 0.36}, size.width() * 0.62);
        DrawTitle(painter,
                  QRectF(size.width() * 0.05, size.height() * 0.62, size.width() * 0.9,
                         size.height() * 0.26),
                  family);
    }
    return image;
}

// The banner over the entry's page: space with a ringed planet, nothing Steam's logo covers.
QImage Hero(QSize size)
{
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    DrawSpace(painter, size);
    const QPointF planet(size.width() * 0.82, size.height() * 0.95);
    const double radius = size.height() * 0.55;
    QRadialGradient body(planet - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
    body.setColorAt(0.0, QColor(90, 150, 200));
    body.setColorAt(0.6, QColor(30, 60, 110));
    body.setColorAt(1.0, QColor(8, 14, 30));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(140, 210, 255, 120), 3));
    painter.drawEllipse(planet, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(160, 220, 255, 70), 5));
    painter.drawEllipse(planet, radius * 1.55, radius * 0.3);
    return image;
}

// The name Steam lays over the banner: the title alone on a clear ground.
QImage Logo(QSize size, const QString& family)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTitle(painter, QRectF(QPoint(0, 0), size), family);
    return image;
}

bool SaveSteamPictures(const QString& folder, const QString& fontFile)
{
    const int font = QFontDatabase::addApplicationFont(fontFile);
    if (font < 0 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot read the font %s or make %s\n", qPrintable(fontFile),
                     qPrintable(folder));
        return false;
    }
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);
    // Qt's own PNG writer: its filtered rows keep the large gradients small.
    auto save = [&folder](const QImage& image, const char* name) {
        if (image.save(folder + "/" + name, "PNG"))
            return true;
        std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(folder), name);
        return false;
    };
    auto draw = [&family](std::string_view name, QSize size) {
        if (name == "grid.png" || name == "wide-grid.png")
            return Capsule(size, family, name == "wide-grid.png");
        if (name == "hero.png")
            return Hero(size);
        if (name == "logo.png")
            return Logo(size, family);
        return IconPicture(size.width());
    };
    for (const nb::SteamPicture& picture : nb::SteamPictures) {
        const std::string name(picture.Shipped);
        if (!save(draw(picture.Shipped, {picture.Width, picture.Height}), name.c_str()))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc == 4 && QString(argv[1]) == "--icons")
        return SaveIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc == 4 && QString(argv[1]) == "--steam")
        return SaveSteamPictures(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
                   ? 0
                   : 1;
    if (argc == 3 && QString(argv[1]) == "--windows-icon") {
        QList<QImage> pictures;
        for (int size : {16, 20, 24, 32, 40, 48, 64, 256})
            pictures.append(IconPicture(size));
        return Write(QString::fromLocal8Bit(argv[2]), WindowsIconFile(pictures)) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork-generator OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // One pixel of artwork to one logical pixel: a high-density screen gets it scaled, as the
    // windows have always drawn it.
    const bool saved = SavePixels(BackgroundPattern(1), folder, "background-pattern.pixels") &&
                       SavePixels(BackgroundPicture(1), folder, "background.pixels") &&
                       SavePixels(MainBackdrop(1), folder, "main-backdrop.pixels") &&
                       SavePixels(ButtonPlate(1), folder, "button.pixels");
    return saved ? 0 : 1;
}
