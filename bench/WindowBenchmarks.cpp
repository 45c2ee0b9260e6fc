// A page turn as the player waits on it: the click on "Next >>" or "<< Previous" in a shown
// picker window, its pictures loaded, converted and painted, on Qt's offscreen platform over
// the built program folder. Beside it, in the same run and alternating with it, the raw
// TurboJPEG decode of the same page's pictures at full size: the floor of any page turn.
#include "catalogue/Catalogue.h"
#include "core/PartPicture.h"
#include "ui/ClickLabel.h"
#include "ui/Dialogs.h"
#include "ui/EditorWindows.h"
#include "ui/Look.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <turbojpeg.h>

namespace {

using Clock = std::chrono::steady_clock;

class CountingDialogs : public nb::ui::Dialogs
{
public:
    void ShowError(QWidget*, const QString& text) override { Errors << text; }
    void ShowMessage(QWidget*, const QString&) override {}
    std::optional<QString> AskOpenFile(QWidget*, const QString&, const QString&,
                                       const QString&) override
    {
        return std::nullopt;
    }
    QStringList Errors;
};

// Reads and decodes each picture of the page at full size, with nothing else around it.
class RawDecoder
{
public:
    RawDecoder() : m_handle(tjInitDecompress()) {}
    ~RawDecoder() { tjDestroy(m_handle); }

    void DecodePage(const nb::Catalogue& parts, int page)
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

enum class Which { MaleHeads, MaleBodies };

void PageTurnAgainstRawDecode(benchmark::State& state, Which which)
{
    CountingDialogs dialogs;
    auto windows = std::make_unique<nb::ui::EditorWindows>(std::string(NB_PROGRAM_DIR) + "/",
                                                           std::filesystem::path(), dialogs);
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
    double turnSeconds = 0;
    double decodeSeconds = 0;
    bool forward = true;
    for (auto _ : state) {
        if (picker.PickerLogic().State().Page == pageCount)
            forward = false;
        if (picker.PickerLogic().State().Page == 1)
            forward = true;
        nb::ui::ClickLabel* label = forward ? next : previous;

        const auto turnStart = Clock::now();
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        // The repaint the click asked for, done now rather than at the next event loop pass.
        QCoreApplication::sendPostedEvents();
        const auto turnEnd = Clock::now();
        raw.DecodePage(picker.Parts(), picker.PickerLogic().State().Page);
        const auto decodeEnd = Clock::now();

        const double turn = std::chrono::duration<double>(turnEnd - turnStart).count();
        turnSeconds += turn;
        decodeSeconds += std::chrono::duration<double>(decodeEnd - turnEnd).count();
        state.SetIterationTime(turn);
    }
    if (!dialogs.Errors.isEmpty())
        state.SkipWithError(dialogs.Errors.front().toStdString().c_str());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = turnSeconds * 1000 / iterations;
    state.counters["raw_decode_ms"] = decodeSeconds * 1000 / iterations;
    state.counters["turn_x_raw"] = turnSeconds / decodeSeconds;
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
    QApplication application(argc, argv);
    nb::ui::LoadLookResources();
    nb::ui::ApplyDarkTheme();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
