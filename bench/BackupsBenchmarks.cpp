// File > Backups… with 100 backups, as a player who has saved often has them: the listing from
// disk alone (names, times, and each costume backup read for what the characters wear), and the
// whole opening of the window on Qt's offscreen platform (listing, rows, the first backup's
// parts with their head pictures, painted). Both must stay far below a visible pause (~100 ms).
#include "BenchFiles.h"
#include "game/BackupList.h"
#include "platform/SaveFormat.h"
#include "ui/BackupsForm.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// A game folder and an editor folder holding 100 backups: ten of each game file and of the
// editor's costume file with the game files' one-time backups, and ten of each of seven saves
// less two.
class HundredBackups
{
public:
    HundredBackups()
        : m_root(fs::temp_directory_path() /
                 ("nb-backups-bench-" + std::to_string(std::random_device()())))
    {
        const fs::path program(NB_PROGRAM_DIR);
        const std::string editorCostumes = ReadAll(program / "EditorCostumes.ini");
        const std::string gameCostumes = ReadAll(program / "OriginalInis" / "Costumes.ini");
        fs::create_directories(m_root / "DATA" / "CHARACTERS");
        fs::create_directories(m_root / "exe");
        fs::create_directories(m_root / "Saves");
        fs::create_directories(m_root / "editor");
        Places.GameCostumes = m_root / "DATA" / "CHARACTERS" / "costumes.ini";
        Places.MultiplayerTemplate = m_root / "exe" / "mpnewcharacter.nb";
        Places.EditorCostumes = m_root / "editor" / "EditorCostumes.ini";
        Places.SaveFolders = {m_root / "Saves"};
        KeepTen(*Places.GameCostumes, gameCostumes);
        WriteAll(Places.GameCostumes->string() + ".bak", gameCostumes);
        KeepTen(*Places.MultiplayerTemplate, ReadAll(program / "mpnewcharacter.nb"));
        WriteAll(Places.MultiplayerTemplate->string() + ".bak", "");
        KeepTen(*Places.EditorCostumes, editorCostumes);
        const std::string save = std::string(nb::SaveHeader) + std::string(20'000, 'x');
        for (int i = 0; i < 7; ++i)
            KeepTen(m_root / "Saves" / ("Save " + std::to_string(i) + ".nb"), save);
        for (const char* stamp : {".20261201-093000.bak", ".20261202-093000.bak"})
            fs::remove(m_root / "Saves" / (std::string("Save 0.nb") + stamp));
    }
    ~HundredBackups()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    HundredBackups(const HundredBackups&) = delete;
    HundredBackups& operator=(const HundredBackups&) = delete;

    nb::BackupPlaces Places;

private:
    fs::path m_root;
};

void ListHundredBackups(benchmark::State& state)
{
    const HundredBackups backups;
    std::size_t listed = 0;
    for (auto _ : state) {
        const std::vector<nb::Backup> list = nb::ListBackups(backups.Places);
        listed = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["backups"] = static_cast<double>(listed);
}
BENCHMARK(ListHundredBackups)->Unit(benchmark::kMillisecond);

void OpenBackupsWindowWithHundred(benchmark::State& state)
{
    const HundredBackups backups;
    QWidget mainWindow;
    mainWindow.resize(646, 521);
    mainWindow.show();
    nb::ui::TBackupsForm window(std::string(NB_PROGRAM_DIR) + "/", &mainWindow);
    window.SetCommands([&] { return nb::ListBackups(backups.Places); }, [](const nb::Backup&) {});
    for (auto _ : state) {
        window.Open();
        window.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.findChild<QTreeWidget*>("BackupList")->topLevelItemCount();
}
BENCHMARK(OpenBackupsWindowWithHundred)->Unit(benchmark::kMillisecond);

} // namespace
