// A part tried on as the player waits on it: a key moving a shown picker's highlight until the
// main window's preview has painted the part, on Qt's offscreen platform (or the one
// QT_QPA_PLATFORM names) over the built program folder. Its floor, timed in the same run and
// alternating with it: the same work with nothing of the editor around it, the part's file
// read and decoded by TurboJPEG at the preview's size and pixel format and painted into a label
// of the preview's size.
#include "PaintWatch.h"
#include "catalogue/Catalogue.h"
#include "core/Editor.h"
#include "core/Picture.h"
#include "ui/EditorWindows.h"
#include "ui/PickerLayout.h"
#include "ui/PictureBox.h"
#include "ui/SilentDialogs.h"
#include "ui/TriedOnMark.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <benchmark/benchmark.h>
#include <bit>
#include <fstream>
#include <memory>
#include <sstream>
#include <turbojpeg.h>

namespace {

using nb::bench::PaintWatch;
using nb::bench::WaitUntilPainted;

// The floor's picture: the part's file read and decoded as the editor decodes it for the
// preview, wrapped in a pixmap. Empty when it could not be decoded.
QPixmap DecodeLikeThePreview(nb::PartKind kind, const std::string& nickname)
{
    const bool head = kind == nb::PartKind::Head;
    std::ifstream stream(std::string(NB_PROGRAM_DIR) + (head ? "/heads/" : "/bodies/") + nickname +
                             ".jpg",
                         std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    const std::string jpeg = bytes.str();
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    QImage image;
    if (tjDecompressHeader3(decoder, data, jpeg.size(), &width, &height, &subsampling,
                            &colourspace) == 0) {
        const int fit = head ? nb::ui::HeadDecodeSize() : 0;
        const nb::PictureSize size = nb::DecodedSize(width, height, fit, fit);
        constexpr int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
        constexpr int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
        image = QImage(size.Width, size.Height, QImage::Format_RGB32);
        if (tjDecompress2(decoder, data, jpeg.size(), image.bits(), size.Width,
                          static_cast<int>(image.bytesPerLine()), size.Height, format, flags) != 0)
            image = QImage();
    }
    tjDestroy(decoder);
    return QPixmap::fromImage(std::move(image));
}

enum class Which { MaleHeads, MaleBodies };

void TryOnAgainstPaint(benchmark::State& state, Which which)
{
    nb::ui::SilentDialogs dialogs;
    auto windows = std::make_unique<nb::ui::EditorWindows>(std::string(NB_PROGRAM_DIR) + "/",
                                                           nb::UserPlaces(), dialogs);
    windows->Mainform.show();
    const bool heads = which == Which::MaleHeads;
    nb::ui::PickerForm& picker = heads ? static_cast<nb::ui::PickerForm&>(windows->HeadForm())
                                       : static_cast<nb::ui::PickerForm&>(windows->BodyForm());
    auto* preview =
        windows->Mainform.findChild<nb::ui::PictureBox*>(heads ? "HeadImage" : "BodyImage");
    auto* mark = windows->Mainform.findChild<nb::ui::TriedOnMark*>("TriedOnMark");
    const nb::Editor& editor = windows->Mainform.GetEditor();
    const std::string& worn = heads ? editor.State().HeadValue : editor.State().BodyValue;
    std::string fault;
    picker.Open();
    if (!QTest::qWaitForWindowExposed(picker.windowHandle()))
        fault = "the picker did not open";
    // Page 2's first two parts in turn, neither worn by Trent.
    QTest::keyClick(picker.windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(picker.windowHandle(), Qt::Key_Home);
    QTest::keyClick(picker.windowHandle(), Qt::Key_PageDown);
    QCoreApplication::processEvents();

    QLabel label;
    label.setFixedSize(preview->size());
    label.show();
    if (!QTest::qWaitForWindowExposed(label.windowHandle()))
        fault = "the floor's label was not shown";

    double trySeconds = 0;
    double floorSeconds = 0;
    bool right = true;
    bool floorFirst = false;
    for (auto _ : state) {
        const int slot = right ? 2 : 1;
        const std::string part = picker.PickerLogic().State().SlotNames.at(slot - 1);
        auto floor = [&] {
            PaintWatch watch(label);
            QElapsedTimer clock;
            clock.start();
            label.setPixmap(DecodeLikeThePreview(picker.Parts().Kind, part));
            if (!WaitUntilPainted(watch) || label.pixmap().isNull())
                fault = "the floor's label did not paint the part";
            floorSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        };
        if (floorFirst)
            floor();
        PaintWatch watch(*preview);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(picker.windowHandle(), right ? Qt::Key_Right : Qt::Key_Left);
        const bool painted = WaitUntilPainted(watch);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        if (!floorFirst)
            floor();
        floorFirst = !floorFirst;
        trySeconds += seconds;
        state.SetIterationTime(seconds);

        const nb::TriedParts& tried = editor.TriedOn();
        const QString slotName =
            QString(heads ? "HeadImage%1" : "BodyImage%1").arg(picker.HighlightedSlot());
        auto* slotPicture = picker.findChild<nb::ui::PictureBox*>(slotName);
        if (!painted)
            fault = "the preview was not painted";
        else if (" " + part == worn)
            fault = "the part tried on is the one worn";
        else if (picker.HighlightedSlot() != slot || (heads ? tried.Head : tried.Body) != part)
            fault = "the key did not try on the highlighted part";
        else if (mark == nullptr || !mark->isVisible())
            fault = "the preview is not marked as tried on";
        else if (slotPicture == nullptr ||
                 preview->Pixmap().toImage() != slotPicture->Pixmap().toImage())
            fault = "the preview does not show the part tried on";
        right = !right;
    }
    if (!dialogs.errors.isEmpty())
        fault = dialogs.errors.front().toStdString();
    if (!fault.empty())
        state.SkipWithError(fault.c_str());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = trySeconds * 1000 / iterations;
    state.counters["floor_ms"] = floorSeconds * 1000 / iterations;
    state.counters["x_floor"] = trySeconds / floorSeconds;
}
BENCHMARK_CAPTURE(TryOnAgainstPaint, MaleHeads, Which::MaleHeads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TryOnAgainstPaint, MaleBodies, Which::MaleBodies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
