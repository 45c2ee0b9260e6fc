// File > Backups… as a player opens it: from the menu command in the editor's main window to the
// new Backups window painted, the game's lookup, the listing, the rows and the first backup's
// parts included, with 100 and with 1,000 backups, on Qt's offscreen platform over a copy of the
// built program folder. Its floor, alternating with it: the backup folders listed from disk and
// a new bare window of the same size shown and painted.
#include "BenchFiles.h"
#include "platform/SaveFormat.h"
#include "ui/EditorWindows.h"
#include "ui/SilentDialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;
using nb::bench::ReadAll;
using nb::bench::WriteAll;

// Ten dated backups of the file beside it, as the editor keeps at most.
void KeepTen(const fs::path& file, const std::string& bytes)
{
    for (int i = 0; i < 10; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, ".202612%02d-093000.bak", i + 1);
        WriteAll(file.string() + stamp, bytes);
    }
}

// A Wine prefix holding the game, a copy of the program folder, and `count` backups: ten of
// each game file and of the editor's costume file with the game files' one-time backups (32),
// and ten of each save but two.
class GameWithBackups
{
public:
    explicit GameWithBackups(int count)
        : m_root(fs::temp_directory_path() /
                 ("nb-backups-bench-" + std::to_string(std::random_device()())))
    {
        Program = m_root / "program";
        fs::create_directories(m_root);
        fs::copy(NB_PROGRAM_DIR, Program, fs::copy_options::recursive);
        const fs::path prefix = m_root / "prefix";
        const fs::path game = prefix / "drive_c" / "Games" / "Nebulark";
        fs::create_directories(prefix / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        WriteAll(prefix / "system.reg",
                 "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark"
                 "\\\\1.0]\n\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n");
        Places.WinePrefix = prefix;
        Places.Home = m_root / "home";
        Places.DataHome = Places.Home / ".local" / "share";
        Places.ConfigHome = Places.Home / ".config";

        const std::string gameCostumes = ReadAll(Program / "OriginalInis" / "Costumes.ini");
        const fs::path costumes = game / "DATA" / "CHARACTERS" / "costumes.ini";
        WriteAll(costumes, gameCostumes);
        KeepTen(costumes, gameCostumes);
        WriteAll(costumes.string() + ".bak", gameCostumes);
        const fs::path multiplayer = game / "exe" / "mpnewcharacter.nb";
        const std::string template_ = ReadAll(Program / "mpnewcharacter.nb");
        WriteAll(multiplayer, template_);
        KeepTen(multiplayer, template_);
        WriteAll(multiplayer.string() + ".bak", template_);
        KeepTen(Program / "EditorCostumes.ini", ReadAll(Program / "EditorCostumes.ini"));
        const std::string save = nb::EncodeSave(
            "[Player]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\naccesory = none\r\n" +
            std::string(20'000, ';') + "\r\n");
        const int saves = (count - 32 + 2) / 10;
        for (int i = 0; i < saves; ++i) {
            const fs::path file = game / "Saves" / ("Save " + std::to_string(i) + ".nb");
            WriteAll(file, save);
            KeepTen(file, save);
        }
        for (const char* stamp : {".20261201-093000.bak", ".20261202-093000.bak"})
            fs::remove(game / "Saves" / (std::string("Save 0.nb") + stamp));
        BackupFolders = {costumes.parent_path(), multiplayer.parent_path(), game / "Saves",
                         Program};
    }
    ~GameWithBackups()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    GameWithBackups(const GameWithBackups&) = delete;
    GameWithBackups& operator=(const GameWithBackups&) = delete;

    fs::path Program;
    nb::UserPlaces Places;
    std::vector<fs::path> BackupFolders;

private:
    fs::path m_root;
};

// Notes a window's paints.
class PaintWatch : public QObject
{
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

// Runs the events until the window has been painted; false when it was not within seconds.
bool WaitUntilPainted(const PaintWatch& watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.Painted) {
        if (waited.elapsed() > 10'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// range(0): the number of backups.
void OpenBackupsWindow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const GameWithBackups game(count);
    nb::ui::SilentDialogs dialogs;
    std::unique_ptr<nb::ui::EditorWindows> windows;
    // Made while the clock is stopped: the editor as it stands before the command.
    auto freshEditor = [&] {
        windows.reset();
        windows = std::make_unique<nb::ui::EditorWindows>(game.Program.string() + "/", game.Places,
                                                          dialogs);
        windows->Mainform.show();
        QCoreApplication::processEvents();
    };
    std::string fault;
    int rows = 0;
    QSize windowSize(400, 300);
    auto command = [&] {
        QAction* backups = windows->Mainform.findChild<QAction*>("Backups");
        if (backups == nullptr) {
            fault = "the main window has no Backups command";
            return;
        }
        PaintWatch watch;
        windows->BackupsForm.installEventFilter(&watch);
        backups->trigger();
        if (!WaitUntilPainted(watch))
            fault = "the Backups window was not painted";
        windows->BackupsForm.removeEventFilter(&watch);
        rows = windows->BackupsForm.findChild<QTreeWidget*>("BackupList")->topLevelItemCount();
        windowSize = windows->BackupsForm.size();
    };
    auto floor = [&] {
        std::size_t listed = 0;
        for (const fs::path& folder : game.BackupFolders)
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                listed += entry.path().extension() == ".bak" ? 1 : 0;
        benchmark::DoNotOptimize(listed);
        QWidget bare;
        bare.resize(windowSize);
        PaintWatch watch;
        bare.installEventFilter(&watch);
        bare.show();
        if (!WaitUntilPainted(watch))
            fault = "the bare window was not painted";
    };
    // Each command runs in an editor just made, so that the window it opens is new.
    bool commandNext = true;
    double commandSeconds = 0;
    double floorSeconds = 0;
    auto timed = [](auto&& work) {
        QElapsedTimer clock;
        clock.start();
        work();
        return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    };
    for (auto _ : state) {
        freshEditor();
        double seconds = 0;
        if (commandNext) {
            seconds = timed(command);
            floorSeconds += timed(floor);
        } else {
            floorSeconds += timed(floor);
            seconds = timed(command);
        }
        commandNext = !commandNext;
        commandSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    windows.reset();
    if (fault.empty() && rows != count)
        fault = "the window lists " + std::to_string(rows) + " backups of " + std::to_string(count);
    // Nothing is to be said while the window opens.
    for (const QStringList* said : {&dialogs.errors, &dialogs.messages, &dialogs.questions})
        if (fault.empty() && !said->isEmpty())
            fault = said->front().toStdString();
    if (!fault.empty())
        state.SkipWithError(fault.c_str());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = commandSeconds * 1000 / iterations;
    state.counters["floor_ms"] = floorSeconds * 1000 / iterations;
    state.counters["x_floor"] = commandSeconds / floorSeconds;
}
BENCHMARK(OpenBackupsWindow)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
