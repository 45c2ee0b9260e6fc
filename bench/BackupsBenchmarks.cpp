// File > Backups… as a player opens it: from the menu command in the editor's main window to the
// new Backups window painted, the game's lookup, the listing with its record of causes, the rows
// and the first backup's parts included, with 100 and with 1,000 backups, on Qt's offscreen
// platform over a copy of the built program folder. Its floor, alternating with it: the backup
// folders listed from disk and a new bare window of the same size shown and painted.
#include "BenchFiles.h"
#include "BenchGame.h"
#include "PaintWatch.h"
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

namespace {

namespace fs = std::filesystem;
using nb::bench::PaintWatch;
using nb::bench::ReadAll;
using nb::bench::WaitUntilPainted;
using nb::bench::WriteAll;

// The end of a dated backup's name kept on that day of December.
std::string Stamp(int day)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".202612%02d-093000.bak", day);
    return stamp;
}

// Ten dated backups of the file beside it, as the editor keeps at most.
void KeepTen(const fs::path& file, const std::string& bytes)
{
    for (int day = 1; day <= 10; ++day)
        WriteAll(file.string() + Stamp(day), bytes);
}

// The game in a Wine prefix beside a copy of the program folder, with `count` backups: ten of
// each game file and of the editor's costume file with the game files' one-time backups (32),
// and ten of each save but two. As a player's, they are in the record of causes: each Save of a
// character kept both costume files, each save's backup was kept by a command of its own.
class GameWithBackups : public nb::bench::InstalledGame
{
public:
    explicit GameWithBackups(int count) : InstalledGame("nb-backups-bench")
    {
        const std::string gameCostumes = ReadAll(Program / "OriginalInis" / "Costumes.ini");
        const fs::path costumes = Game / "DATA" / "CHARACTERS" / "costumes.ini";
        WriteAll(costumes, gameCostumes);
        KeepTen(costumes, gameCostumes);
        WriteAll(costumes.string() + ".bak", gameCostumes);
        const fs::path multiplayer = Game / "exe" / "mpnewcharacter.nb";
        const std::string template_ = ReadAll(Program / "mpnewcharacter.nb");
        WriteAll(multiplayer, template_);
        KeepTen(multiplayer, template_);
        WriteAll(multiplayer.string() + ".bak", template_);
        const fs::path editorCostumes = Program / "EditorCostumes.ini";
        KeepTen(editorCostumes, ReadAll(editorCostumes));
        const std::string save = nb::EncodeSave(
            "[Player]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\naccesory = none\r\n" +
            std::string(20'000, ';') + "\r\n");
        const int saves = (count - 32 + 2) / 10;
        std::string record;
        auto recordFile = [&](const char* kind, const fs::path& file, int day) {
            record += std::string("\t") + kind + "\t" + file.string() + "\t" + file.string() +
                      Stamp(day) + "\n";
        };
        for (int day = 1; day <= 10; ++day) {
            record += "before Save Trent\n";
            recordFile("editor-costumes", editorCostumes, day);
            recordFile("game-costumes", costumes, day);
            record += "before Install the multiplayer template\n";
            recordFile("multiplayer-template", multiplayer, day);
        }
        for (int i = 0; i < saves; ++i) {
            const fs::path file = Game / "Saves" / ("Save " + std::to_string(i) + ".nb");
            WriteAll(file, save);
            KeepTen(file, save);
            for (int day = i == 0 ? 3 : 1; day <= 10; ++day) {
                record += "before Save Trent into a saved game\n";
                recordFile("saved-game", file, day);
            }
        }
        for (int day = 1; day <= 2; ++day)
            fs::remove(Game / "Saves" / ("Save 0.nb" + Stamp(day)));
        WriteAll(Program / "BackupCauses.txt", record);
        BackupFolders = {costumes.parent_path(), multiplayer.parent_path(), Game / "Saves",
                         Program};
    }

    // The rows of the window: one per backup, but one per Save of a character, which heads the
    // rows of its two backups.
    static int Rows(int count) { return count - 10; }

    std::vector<fs::path> BackupFolders;
};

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
    int saves = 0; // rows of a Save of a character, with its two backups under it
    QSize windowSize(400, 300);
    auto command = [&] {
        QAction* backups = windows->Mainform.findChild<QAction*>("Backups");
        if (backups == nullptr) {
            fault = "the main window has no Backups command";
            return;
        }
        {
            const PaintWatch watch(windows->BackupsForm());
            backups->trigger();
            if (!WaitUntilPainted(watch))
                fault = "the Backups window was not painted";
        }
        windowSize = windows->BackupsForm().size();
    };
    // What the window shows, looked at once the clock has stopped.
    auto look = [&] {
        const auto* list = windows->BackupsForm().findChild<QTreeWidget*>("BackupList");
        rows = list->topLevelItemCount();
        saves = 0;
        for (int row = 0; row < rows; ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            saves += item->text(1) == "before Save Trent" && item->childCount() == 2 ? 1 : 0;
        }
    };
    auto floor = [&] {
        std::size_t listed = 0;
        for (const fs::path& folder : game.BackupFolders)
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                listed += entry.path().extension() == ".bak" ? 1 : 0;
        benchmark::DoNotOptimize(listed);
        QWidget bare;
        bare.resize(windowSize);
        const PaintWatch watch(bare);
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
        look();
        commandNext = !commandNext;
        commandSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    windows.reset();
    if (fault.empty() && rows != GameWithBackups::Rows(count))
        fault = "the window shows " + std::to_string(rows) + " rows for " + std::to_string(count) +
                " backups";
    if (fault.empty() && saves != 10)
        fault = "the window shows " + std::to_string(saves) + " Saves of a character, not 10";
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
