// A page turn as the player waits on it: the click on "Next >>" or "<< Previous" in a shown
// picker window until every picture of the new page has been painted, on Qt's offscreen
// platform (or the one QT_QPA_PLATFORM names) over the built program folder. Beside it, in the
// same run and alternating with it, the TurboJPEG decode of the same page's pictures as the
// editor decodes them (heads at the size of their 60 x 60 place, four bytes a pixel): the floor
// of any page turn.
#include "BenchRatios.h"
#include "catalogue/Catalogue.h"
#include "core/PartPicture.h"
#include "core/Picture.h"
#include "ui/ClickLabel.h"
#include "ui/EditorWindows.h"
#include "ui/PickerLayout.h"
#include "ui/PictureBox.h"
#include "ui/SilentDialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <turbojpeg.h>

namespace {

// A point in time on the wall clock and on the processor clock of the whole program (Qt paints
// large areas on helper threads).
struct Moment
{
    std::chrono::steady_clock::time_point Wall;
    double Cpu;

    static Moment Now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return {std::chrono::steady_clock::now(),
                static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
    }
};

struct Times
{
    double WallSeconds = 0;
    double CpuSeconds = 0;

    void Add(const Moment& start, const Moment& end)
    {
        WallSeconds += std::chrono::duration<double>(end.Wall - start.Wall).count();
        CpuSeconds += end.Cpu - start.Cpu;
    }
};

// Reads and decodes each picture of the page as the editor does, with nothing else around it:
// the same files, the same size, the same pixel format and decoder flags.
class PageDecoder
{
public:
    PageDecoder() : m_handle(tjInitDecompress()) {}
    ~PageDecoder() { tjDestroy(m_handle); }
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // False when a picture could not be decoded.
    [[gnu::noinline]] bool DecodePage(const nb::Catalogue& parts, int page)
    {
        const bool heads = parts.Kind == nb::PartKind::Head;
        const int fit = heads ? nb::ui::HeadDecodeSize() : 0;
        constexpr int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
        constexpr int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
        for (const std::string& nickname : nb::PageNames(parts, page)) {
            std::ifstream stream(std::string(NB_PROGRAM_DIR) + "/" +
                                     (heads ? "heads/" : "bodies/") + nickname + ".jpg",
                                 std::ios::binary);
            std::ostringstream bytes;
            bytes << stream.rdbuf();
            const std::string jpeg = bytes.str();
            const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
            int width = 0, height = 0, subsampling = 0, colourspace = 0;
            if (tjDecompressHeader3(m_handle, data, jpeg.size(), &width, &height, &subsampling,
                                    &colourspace) != 0)
                return false;
            const nb::PictureSize size = nb::DecodedSize(width, height, fit, fit);
            m_pixels.resize(static_cast<std::size_t>(size.Width) * size.Height);
            if (tjDecompress2(m_handle, data, jpeg.size(),
                              reinterpret_cast<unsigned char*>(m_pixels.data()), size.Width,
                              size.Width * 4, size.Height, format, flags) != 0)
                return false;
            benchmark::DoNotOptimize(m_pixels.data());
        }
        return true;
    }

private:
    tjhandle m_handle;
    nb::PixelWords m_pixels;
};

// Counts the paints of the page's picture places.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QList<nb::ui::PictureBox*>& places)
    {
        for (nb::ui::PictureBox* place : places)
            place->installEventFilter(this);
    }
    void Reset() { m_painted.clear(); }
    // Whether every shown place has been painted since the last Reset.
    bool AllPainted(const QList<nb::ui::PictureBox*>& places) const
    {
        return std::ranges::all_of(places, [&](nb::ui::PictureBox* place) {
            return !place->isVisible() || m_painted.contains(place);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        return false;
    }

private:
    QSet<QObject*> m_painted;
};

// A click on a navigation label, then the events it brings, until every picture of the new page
// has been painted (on a real display the repaint may come a pass of the event loop later).
// False when they were not painted within seconds. A function of its own, so a profiler can
// single it out.
[[gnu::noinline]] bool TurnPage(nb::ui::ClickLabel& label, PaintWatch& watch,
                                const QList<nb::ui::PictureBox*>& places)
{
    watch.Reset();
    QTest::mouseClick(&label, Qt::LeftButton, {}, label.rect().center());
    QCoreApplication::sendPostedEvents();
    QElapsedTimer waited;
    waited.start();
    while (!watch.AllPainted(places)) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

enum class Which { MaleHeads, MaleBodies };

void PageTurnAgainstDecode(benchmark::State& state, Which which)
{
    nb::ui::SilentDialogs dialogs;
    auto windows = std::make_unique<nb::ui::EditorWindows>(std::string(NB_PROGRAM_DIR) + "/",
                                                           nb::UserPlaces(), dialogs);
    windows->Mainform.show();
    nb::ui::PickerForm& picker = which == Which::MaleHeads
                                     ? static_cast<nb::ui::PickerForm&>(windows->HeadForm())
                                     : static_cast<nb::ui::PickerForm&>(windows->BodyForm());
    picker.Open();
    QCoreApplication::processEvents();
    auto* next = picker.findChild<nb::ui::ClickLabel*>("NextLabel");
    auto* previous = picker.findChild<nb::ui::ClickLabel*>("PreviousLabel");
    const int pageCount = picker.PickerLogic().State().PageCount;
    const QString placeName = which == Which::MaleHeads ? "HeadImage" : "BodyImage";
    QList<nb::ui::PictureBox*> places;
    for (nb::ui::PictureBox* box : picker.findChildren<nb::ui::PictureBox*>())
        if (box->objectName().startsWith(placeName))
            places.append(box);
    PaintWatch watch(places);

    PageDecoder floor;
    Times turn;
    Times decode;
    bool forward = true;
    bool decodeFirst = false;
    std::string fault;
    for (auto _ : state) {
        const int page = picker.PickerLogic().State().Page;
        if (page == pageCount)
            forward = false;
        if (page == 1)
            forward = true;
        nb::ui::ClickLabel* label = forward ? next : previous;

        const int target = page + (forward ? 1 : -1);

        // Which goes first alternates, so that neither always runs on the other's warm caches.
        bool decoded = true;
        Moment decodeStart{};
        Moment decodeEnd{};
        auto decodeFloor = [&] {
            decodeStart = Moment::Now();
            decoded = floor.DecodePage(picker.Parts(), target);
            decodeEnd = Moment::Now();
        };
        if (decodeFirst)
            decodeFloor();
        const Moment turnStart = Moment::Now();
        const bool painted = TurnPage(*label, watch, places);
        const Moment turnEnd = Moment::Now();
        if (!decodeFirst)
            decodeFloor();
        decodeFirst = !decodeFirst;
        if (!painted)
            fault = "the new page's pictures were not painted";
        else if (picker.PickerLogic().State().Page != target)
            fault = "the click did not turn the page";
        else if (!decoded)
            fault = "the page's pictures could not be decoded";

        turn.Add(turnStart, turnEnd);
        decode.Add(decodeStart, decodeEnd);
        state.SetIterationTime(
            std::chrono::duration<double>(turnEnd.Wall - turnStart.Wall).count());
    }
    if (places.isEmpty())
        fault = "the picker window has no picture places";
    if (!dialogs.errors.isEmpty())
        fault = dialogs.errors.front().toStdString();
    if (!fault.empty())
        state.SkipWithError(fault.c_str());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = turn.WallSeconds * 1000 / iterations;
    state.counters["decode_ms"] = decode.WallSeconds * 1000 / iterations;
    state.counters["x_floor"] = turn.WallSeconds / decode.WallSeconds;
    // Processor time: what a busy machine's other programs do not change.
    state.counters["turn_cpu_ms"] = turn.CpuSeconds * 1000 / iterations;
    state.counters["decode_cpu_ms"] = decode.CpuSeconds * 1000 / iterations;
    state.counters["x_floor_cpu"] = turn.CpuSeconds / decode.CpuSeconds;
}
BENCHMARK_CAPTURE(PageTurnAgainstDecode, MaleHeads, Which::MaleHeads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageTurnAgainstDecode, MaleBodies, Which::MaleBodies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform cannot raise windows and says so at every picker opening.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("does not support raise")) &&
            !message.contains(QLatin1String("does not support propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    nb::ui::LoadThemeResources();
    nb::ui::ApplyDarkTheme();
    return nb::bench::RunWithRatios(
        argc, argv,
        {.Ratios = {{"Page turn, heads, against their decode",
                     "PageTurnAgainstDecode/MaleHeads/manual_time", "", 1.5},
                    {"Page turn, bodies, against their decode",
                     "PageTurnAgainstDecode/MaleBodies/manual_time", "", 1.5},
                    {"Backups window, 100 backups, against a bare window",
                     "OpenBackupsWindow/100/manual_time", "", 0},
                    {"Backups window, 1,000 backups, against a bare window",
                     "OpenBackupsWindow/1000/manual_time", "", 0},
                    {"Apply in the look preview, Alt+A against the mouse",
                     "ApplyLookByKeyboard/manual_time", "", 1.2},
                    {"Try-on, heads, against decoding and painting the part",
                     "TryOnAgainstPaint/MaleHeads/manual_time", "", 0},
                    {"Try-on, bodies, against decoding and painting the part",
                     "TryOnAgainstPaint/MaleBodies/manual_time", "", 0}},
         .Bounds = {{"Backups window, 100 backups, command to painted",
                     "OpenBackupsWindow/100/manual_time", 50},
                    {"Backups window, 1,000 backups, command to painted",
                     "OpenBackupsWindow/1000/manual_time", 50},
                    {"Try-on, heads, key to painted preview",
                     "TryOnAgainstPaint/MaleHeads/manual_time", 16},
                    {"Try-on, bodies, key to painted preview",
                     "TryOnAgainstPaint/MaleBodies/manual_time", 16}}});
}
