// One picture of every head and body the editor ships, page by page, for a look at the whole
// set at once (docs/contact-sheet.png; scripts/take-screenshots.sh draws it again):
//   nb_contact_sheet <program folder> <output.png>
// Heads are shown at the 60 x 60 of the pickers, bodies at half their natural size.

#include "Canvas.h"
#include "catalogue/Catalogues.h"
#include "core/PartPicture.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nb::art::Canvas;
using nb::art::Colour;

constexpr int Gap = 6;
constexpr int HeadShown = 60;
constexpr int BodiesPerRow = 16;
// Bodies at half size: the sheet is an overview, and stays small enough to keep in the repo.
constexpr int BodyShrink = 2;
constexpr int BodyShownWidth = 160 / BodyShrink;
constexpr int BodyShownHeight = 375 / BodyShrink;
constexpr Colour Sheet = nb::art::Hex(0x0b0e16);
constexpr Colour Rule = nb::art::Hex(0x2a3450);

// Copies a picture onto the sheet, shrunk by a whole factor with box averaging.
void Place(Canvas& sheet, const nb::Picture& picture, int left, int top, int shrink)
{
    for (int y = 0; y < picture.Height / shrink; ++y) {
        for (int x = 0; x < picture.Width / shrink; ++x) {
            float r = 0, g = 0, b = 0;
            for (int dy = 0; dy < shrink; ++dy) {
                for (int dx = 0; dx < shrink; ++dx) {
                    const std::uint32_t pixel =
                        picture.Pixels[std::size_t(y * shrink + dy) * picture.Width +
                                       std::size_t(x) * shrink + dx];
                    r += float(nb::Red(pixel));
                    g += float(nb::Green(pixel));
                    b += float(nb::Blue(pixel));
                }
            }
            const float scale = 255.f * float(shrink * shrink);
            if (left + x < sheet.Width() && top + y < sheet.Height())
                sheet.Set(left + x, top + y, {r / scale, g / scale, b / scale});
        }
    }
}

// Written whole or not at all: a failed write leaves the old sheet.
void WritePng(const std::string& file, const Canvas& sheet)
{
    const std::vector<std::uint8_t> rgb = sheet.ToRgb8();
    const QImage image(rgb.data(), sheet.Width(), sheet.Height(), qsizetype{sheet.Width()} * 3,
                       QImage::Format_RGB888);
    QSaveFile out(QString::fromLocal8Bit(file.c_str()));
    QImageWriter writer(&out, "png");
    writer.setQuality(0); // the smallest file: it is kept in the repository
    const bool written = out.open(QIODevice::WriteOnly) && writer.write(image) && out.commit();
    // The writer's own reason when it failed, else the file's.
    const QString failure =
        writer.error() != QImageWriter::UnknownError ? writer.errorString() : out.errorString();
    if (!written)
        throw std::runtime_error("Cannot write " + file + ": " + failure.toStdString());
}

void Underline(Canvas& sheet, int top)
{
    for (int x = Gap; x < sheet.Width() - Gap; ++x)
        sheet.Set(x, top, Rule);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: nb_contact_sheet <program folder> <output.png>\n";
        return 2;
    }
    try {
        const std::string folder = std::string(argv[1]) + "/";
        const int headColumns = 2 * nb::MaleHeads.SlotsPerPage + 1;
        const int width =
            std::max(headColumns * (HeadShown + Gap), BodiesPerRow * (BodyShownWidth + Gap)) + Gap;

        // Heads: male pages on the left, female pages on the right, one page per row.
        const int headRows = std::max(nb::MaleHeads.Pages, nb::FemaleHeads.Pages);
        const int headsHeight = Gap + headRows * (HeadShown + Gap);
        int bodyRows = 0;
        for (const nb::Catalogue* catalogue : {&nb::MaleBodies, &nb::FemaleBodies})
            bodyRows +=
                (catalogue->Pages * catalogue->SlotsPerPage + BodiesPerRow - 1) / BodiesPerRow;
        Canvas sheet(width, headsHeight + Gap + bodyRows * (BodyShownHeight + Gap) + Gap, Sheet);

        int column = 0;
        for (const nb::Catalogue* catalogue : {&nb::MaleHeads, &nb::FemaleHeads}) {
            for (int page = 1; page <= catalogue->Pages; ++page) {
                const auto names = nb::PageNames(*catalogue, page);
                for (std::size_t slot = 0; slot < names.size(); ++slot) {
                    const nb::Picture picture =
                        nb::LoadPartPicture(folder, nb::PartKind::Head, names[slot], HeadShown);
                    Place(sheet, picture, Gap + (column + int(slot)) * (HeadShown + Gap),
                          Gap + (page - 1) * (HeadShown + Gap), picture.Width / HeadShown);
                }
            }
            column += catalogue->SlotsPerPage + 1;
        }
        Underline(sheet, headsHeight + Gap / 2);

        // Bodies: male, then female from a new row.
        int index = 0;
        for (const nb::Catalogue* catalogue : {&nb::MaleBodies, &nb::FemaleBodies}) {
            for (const std::string& name : nb::AllSlotNames(*catalogue)) {
                const nb::Picture picture =
                    nb::LoadPartPicture(folder, nb::PartKind::Body, name, 0);
                Place(sheet, picture, Gap + (index % BodiesPerRow) * (BodyShownWidth + Gap),
                      headsHeight + Gap + (index / BodiesPerRow) * (BodyShownHeight + Gap),
                      BodyShrink);
                ++index;
            }
            index = (index + BodiesPerRow - 1) / BodiesPerRow * BodiesPerRow;
        }
        WritePng(argv[2], sheet);
    } catch (const std::exception& error) {
        std::cerr << "nb_contact_sheet: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
