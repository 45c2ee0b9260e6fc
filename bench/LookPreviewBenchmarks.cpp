// Apply in the look preview as a player gives it, by the keyboard (Alt+A, the button's mnemonic)
// and by the mouse (a click on the Apply button), each from the key or the click sent to the
// preview's window until the look has been written and the command's message given, on Qt's
// offscreen platform over a copy of the built program folder with the game in a Wine prefix.
// The two alternate in the same iterations. The preview is opened before the clock starts, by
// File > Import looks… of one of two looks of Trent in turn, so that every Apply writes the
// files; each checks that they hold its look.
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

// The editor with the game and two look files, which Apply in turn.
class LookPreview
{
public:
    LookPreview() : m_windows(m_game.Program.string() + "/", m_game.Places, m_dialogs)
    {
        for (int i = 0; i < 2; ++i) {
            m_lookFiles[i] = m_game.Program / ("look" + std::to_string(i) + ".nblook");
            nb::bench::WriteAll(m_lookFiles[i],
                                nb::LookFileText({{"Trent", m_heads[i], "pl_trent_body"}}));
        }
        m_windows.Mainform.show();
        m_importLooks = m_windows.Mainform.findChild<QAction*>("ImportLooks");
        m_apply = m_windows.LookPreviewForm().findChild<QPushButton*>("ApplyButton");
        if (m_importLooks == nullptr || m_apply == nullptr)
            Fault = "the main window has no Import looks or the preview no Apply";
    }

    // Opens the preview of the next look, then times Apply given that way from the key or the
    // click until the command's message, and checks the files. The seconds, or 0 with Fault.
    double Apply(Way way)
    {
        if (!Fault.empty())
            return 0;
        nb::ui::TLookPreviewForm& preview = m_windows.LookPreviewForm();
        m_dialogs.nextFile = QString::fromStdString(m_lookFiles[m_next].string());
        m_importLooks->trigger();
        if (!preview.isVisible() || !QTest::qWaitForWindowExposed(preview.windowHandle())) {
            Fault = "the preview did not open";
            return 0;
        }
        const qsizetype before = m_dialogs.messages.size();

        QElapsedTimer clock;
        clock.start();
        if (way == Way::Keyboard)
            QTest::keyClick(preview.windowHandle(), Qt::Key_A, Qt::AltModifier);
        else
            QTest::mouseClick(preview.windowHandle(), Qt::LeftButton, {},
                              m_apply->mapTo(&preview, m_apply->rect().center()));
        const bool applied = WaitForMessage(m_dialogs, before);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;

        const std::string& head = m_heads[m_next];
        m_next = 1 - m_next;
        if (!applied)
            Fault = "Apply gave no message";
        else if (!m_dialogs.messages.back().startsWith("Done: Looks applied successfully!"))
            Fault = m_dialogs.messages.back().toStdString();
        else if (nb::ReadCostume(m_game.Program / "EditorCostumes.ini", "Trent").Head != head)
            Fault = "the editor's costume file does not hold the look";
        else if (nb::bench::ReadAll(m_game.Game / "DATA" / "CHARACTERS" / "costumes.ini")
                     .find("head = " + head + "\r\n") == std::string::npos)
            Fault = "the game's costume file does not hold the look";
        else if (preview.isVisible())
            Fault = "the preview stayed open";
        else if (!m_dialogs.errors.isEmpty())
            Fault = m_dialogs.errors.front().toStdString();
        return Fault.empty() ? seconds : 0;
    }

    std::string Fault;

private:
    nb::bench::InstalledGame m_game{"nb-look-bench"};
    nb::ui::SilentDialogs m_dialogs;
    nb::ui::EditorWindows m_windows;
    const std::string m_heads[2] = {"ge_male2_head", "pl_male1_head"};
    fs::path m_lookFiles[2];
    QAction* m_importLooks = nullptr;
    QPushButton* m_apply = nullptr;
    int m_next = 0;
};

// Apply by Alt+A, and beside it in the same iterations, in alternating order, Apply by the mouse:
// the keyboard's floor.
void ApplyLookByKeyboard(benchmark::State& state)
{
    LookPreview preview;
    double keyboardSeconds = 0;
    double mouseSeconds = 0;
    bool keyboardFirst = true;
    for (auto _ : state) {
        double keyboard = 0;
        if (keyboardFirst) {
            keyboard = preview.Apply(Way::Keyboard);
            mouseSeconds += preview.Apply(Way::Mouse);
        } else {
            mouseSeconds += preview.Apply(Way::Mouse);
            keyboard = preview.Apply(Way::Keyboard);
        }
        keyboardFirst = !keyboardFirst;
        keyboardSeconds += keyboard;
        state.SetIterationTime(keyboard);
        if (!preview.Fault.empty()) {
            state.SkipWithError(preview.Fault.c_str());
            break;
        }
    }
    if (!preview.Fault.empty())
        return;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = keyboardSeconds * 1000 / iterations;
    state.counters["mouse_ms"] = mouseSeconds * 1000 / iterations;
    state.counters["x_floor"] = keyboardSeconds / mouseSeconds;
}
BENCHMARK(ApplyLookByKeyboard)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
