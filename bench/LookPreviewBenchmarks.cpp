// Apply in the look preview as a player gives it, by the keyboard (Alt+A, the button's mnemonic)
// and by the mouse (a click on the Apply button), each from the key or the click sent to the
// preview's window until the look has been written and the command's message given, on Qt's
// offscreen platform over a copy of the built program folder with the game in a Wine prefix.
// The preview is opened before the clock starts, by File > Import looks… of one of two looks of
// Trent in turn, so that every Apply writes the files; each checks that they hold its look.
#include "BenchGame.h"
#include "core/CostumeFile.h"
#include "core/LookText.h"
#include "ui/EditorWindows.h"
#include "ui/SilentDialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

enum class Way { Keyboard, Mouse };

// Runs the events until the command's message has been given; false when it was not within
// seconds.
bool WaitForMessage(const nb::ui::SilentDialogs& dialogs, qsizetype before)
{
    QElapsedTimer waited;
    waited.start();
    while (dialogs.messages.size() == before) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void ApplyLook(benchmark::State& state, Way way)
{
    const nb::bench::InstalledGame game("nb-look-bench");
    const std::string heads[] = {"ge_male2_head", "pl_male1_head"};
    fs::path lookFiles[2];
    for (int i = 0; i < 2; ++i) {
        lookFiles[i] = game.Program / ("look" + std::to_string(i) + ".nblook");
        nb::bench::WriteAll(lookFiles[i], nb::LookFileText({{"Trent", heads[i], "pl_trent_body"}}));
    }
    nb::ui::SilentDialogs dialogs;
    nb::ui::EditorWindows windows(game.Program.string() + "/", game.Places, dialogs);
    windows.Mainform.show();
    auto* importLooks = windows.Mainform.findChild<QAction*>("ImportLooks");
    nb::ui::TLookPreviewForm& preview = windows.LookPreviewForm;
    auto* apply = preview.findChild<QPushButton*>("ApplyButton");
    std::string fault = importLooks == nullptr || apply == nullptr
                            ? "the main window has no Import looks or the preview no Apply"
                            : "";
    int next = 0;
    for (auto _ : state) {
        if (!fault.empty())
            break;
        dialogs.nextFile = QString::fromStdString(lookFiles[next].string());
        importLooks->trigger();
        if (!preview.isVisible() || !QTest::qWaitForWindowExposed(preview.windowHandle())) {
            fault = "the preview did not open";
            break;
        }
        const qsizetype before = dialogs.messages.size();

        QElapsedTimer clock;
        clock.start();
        if (way == Way::Keyboard)
            QTest::keyClick(preview.windowHandle(), Qt::Key_A, Qt::AltModifier);
        else
            QTest::mouseClick(preview.windowHandle(), Qt::LeftButton, {},
                              apply->mapTo(&preview, apply->rect().center()));
        const bool applied = WaitForMessage(dialogs, before);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);

        if (!applied)
            fault = "Apply gave no message";
        else if (!dialogs.messages.back().startsWith("Done: Looks applied successfully!"))
            fault = dialogs.messages.back().toStdString();
        else if (nb::ReadCostume(game.Program / "EditorCostumes.ini", "Trent").Head != heads[next])
            fault = "the editor's costume file does not hold the look";
        else if (nb::bench::ReadAll(game.Game / "DATA" / "CHARACTERS" / "costumes.ini")
                     .find("head = " + heads[next] + "\r\n") == std::string::npos)
            fault = "the game's costume file does not hold the look";
        else if (preview.isVisible())
            fault = "the preview stayed open";
        next = 1 - next;
    }
    if (fault.empty() && !dialogs.errors.isEmpty())
        fault = dialogs.errors.front().toStdString();
    if (!fault.empty())
        state.SkipWithError(fault.c_str());
}
BENCHMARK_CAPTURE(ApplyLook, Keyboard, Way::Keyboard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ApplyLook, Mouse, Way::Mouse)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
