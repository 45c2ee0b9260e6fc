// A page turn as the player waits on it: the click on "Next >>" or "<< Previous" in a shown
// picker window, its pictures loaded, converted and painted, on Qt's offscreen platform over
// the built program folder. Beside it, in the same run and alternating with it, the raw
// TurboJPEG decode of the same page's pictures at full size: the floor of any page turn.
#include "catalogue/Catalogue.h"
#include "core/PartPicture.h"
#include "ui/ClickLabel.h"
#include "ui/EditorWindows.h"
#include "ui/SilentDialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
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

// Reads and decodes each picture of the page at full size, with nothing else around it.
class RawDecoder
{
public:
    RawDecoder() : m_handle(tjInitDecompress()) {}
    ~RawDecoder() { tjDestroy(m_handle); }

    [[gnu::noinline]] void DecodePage(const nb::Catalogue& parts, int page)
    {
        for (const std::string& nickname : nb::PageNames(parts, page)) {
            std::ifstream stream(std::string(NB_PROGRAM_DIR) + "/" +
                                     (parts.Kind == nb::PartKind::Head ? "heads/" : "bodies/") +
                                     nickname + ".jpg",
                                 std::ios::binary);
            std::ostringstream bytes;
            bytes << stream.rdbuf();
            const std::string jpeg = bytes.str();
            auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(jpeg.data()));
            int width = 0, height = 0, subsampling = 0, colourspace = 0;
            tjDecompressHeader3(m_handle, data, jpeg.size(), &width, &height, &subsampling,
                                &colourspace);
            m_rgb.resize(static_cast<std::size_t>(width) * height * 3);
            tjDecompress2(m_handle, data, jpeg.size(), m_rgb.data(), width, width * 3, height,
                          TJPF_RGB, 0);
            benchmark::DoNotOptimize(m_rgb.data());
        }
    }

private:
    tjhandle m_handle;
    std::vector<unsigned char> m_rgb;
};

// A click on a navigation label and the repaint it asks for, done now rather than at the next
// event loop pass. A function of its own, so a profiler can single it out.
[[gnu::noinline]] void TurnPage(nb::ui::ClickLabel& label)
{
    QTest::mouseClick(&label, Qt::LeftButton, {}, label.rect().center());
    QCoreApplication::sendPostedEvents();
}

enum class Which { MaleHeads, MaleBodies };

void PageTurnAgainstRawDecode(benchmark::State& state, Which which)
{
    nb::ui::SilentDialogs dialogs;
    auto windows = std::make_unique<nb::ui::EditorWindows>(std::string(NB_PROGRAM_DIR) + "/",
                                                           nb::UserPlaces(), dialogs);
    windows->Mainform.show();
    nb::ui::PickerForm& picker = which == Which::MaleHeads
                                     ? static_cast<nb::ui::PickerForm&>(windows->HeadForm)
                                     : static_cast<nb::ui::PickerForm&>(windows->BodyForm);
    picker.Open();
    QCoreApplication::processEvents();
    auto* next = picker.findChild<nb::ui::ClickLabel*>("NextLabel");
    auto* previous = picker.findChild<nb::ui::ClickLabel*>("PreviousLabel");
    const int pageCount = picker.PickerLogic().State().PageCount;

    RawDecoder raw;
    Times turn;
    Times decode;
    bool forward = true;
    for (auto _ : state) {
        if (picker.PickerLogic().State().Page == pageCount)
            forward = false;
        if (picker.PickerLogic().State().Page == 1)
            forward = true;
        nb::ui::ClickLabel* label = forward ? next : previous;

        const Moment turnStart = Moment::Now();
        TurnPage(*label);
        const Moment turnEnd = Moment::Now();
        raw.DecodePage(picker.Parts(), picker.PickerLogic().State().Page);
        const Moment decodeEnd = Moment::Now();

        turn.Add(turnStart, turnEnd);
        decode.Add(turnEnd, decodeEnd);
        state.SetIterationTime(
            std::chrono::duration<double>(turnEnd.Wall - turnStart.Wall).count());
    }
    if (!dialogs.errors.isEmpty())
        state.SkipWithError(dialogs.errors.front().toStdString().c_str());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = turn.WallSeconds * 1000 / iterations;
    state.counters["raw_decode_ms"] = decode.WallSeconds * 1000 / iterations;
    state.counters["turn_x_raw"] = turn.WallSeconds / decode.WallSeconds;
    // Processor time: what a busy machine's other programs do not change.
    state.counters["turn_cpu_ms"] = turn.CpuSeconds * 1000 / iterations;
    state.counters["raw_decode_cpu_ms"] = decode.CpuSeconds * 1000 / iterations;
    state.counters["turn_x_raw_cpu"] = turn.CpuSeconds / decode.CpuSeconds;
}
BENCHMARK_CAPTURE(PageTurnAgainstRawDecode, MaleHeads, Which::MaleHeads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageTurnAgainstRawDecode, MaleBodies, Which::MaleBodies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform cannot raise windows and says so at every picker opening.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("does not support raise")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    nb::ui::LoadThemeResources();
    nb::ui::ApplyDarkTheme();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
