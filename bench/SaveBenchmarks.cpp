// Save in costumes mode, end to end as the Save button runs it (game lookup, the checks, the
// editor's costume file, the render, the game's file written safely), at 1x, 10x, 100x and
// 1000x the size of the shipped editor costume file.
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/TextBuffer.h"
#include "game/GameInstallation.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <turbojpeg.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nb::bench::ReadAll;
using nb::bench::WriteAll;

std::string SmallJpeg()
{
    std::vector<unsigned char> pixels(16 * 16 * 3, 128);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), 16, 0, 16, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, 0);
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

// The shipped file, then (copies - 1) more of its costumes as the game's other characters:
// the same text with plain [Costume] headers, as a game with many more costumes would have.
std::string ScaledCostumeFile(const std::string& shipped, int copies)
{
    std::string others = shipped;
    for (std::string_view key : nb::CostumeSectionNames)
        others = nb::ReplaceAll(others, nb::CostumeSection(key), nb::CostumeSection(""));
    std::string text = shipped;
    text.reserve(shipped.size() + others.size() * static_cast<std::size_t>(copies - 1));
    for (int i = 1; i < copies; ++i)
        text += others;
    return text;
}

class NullView : public nb::EditorView
{
public:
    void ShowHeadPicture(nb::Picture) override {}
    void ShowBodyPicture(nb::Picture) override {}
    void ShowHeadPlaceholder(const std::string&) override {}
    void ShowBodyPlaceholder(const std::string&) override {}
    void ShowTriedOn(bool, bool) override {}
    void SetSaveCaption(const std::string&) override {}
    void ShowMessage(const std::string& text) override { LastMessage = text; }
    bool AskToContinue(const std::string&) override { return false; }
    nb::UnsavedAnswer AskAboutUnsavedChoice(const std::string&, const std::string&) override
    {
        return nb::UnsavedAnswer::Cancel;
    }
    void ShowUnsavedMark(bool) override {}
    void SetSaveModeChecks(bool, bool) override {}
    void SetCharacterMenuEnabled(bool) override {}
    std::optional<std::string> AskSaveGameFile(const std::string&) override { return std::nullopt; }
    void SetBusy(bool) override {}
    void WhileBusy() override {}
    std::string LastMessage;
};

void BM_Save(benchmark::State& state)
{
    const fs::path root =
        fs::temp_directory_path() / ("nb-save-bench-" + std::to_string(::getpid()));
    const fs::path program = root / "program";
    const fs::path game = root / "game";
    const fs::path prefix = root / "prefix";
    const std::string shipped = ReadAll(fs::path(NB_SHIPPED_COSTUMES));
    WriteAll(program / nb::EditorCostumesName,
             ScaledCostumeFile(shipped, static_cast<int>(state.range(0))));
    const nb::Costume trent = nb::ReadCostume(program / nb::EditorCostumesName, "Trent");
    WriteAll(program / "heads" / (trent.Head + ".jpg"), SmallJpeg());
    WriteAll(program / "bodies" / (trent.Body + ".jpg"), SmallJpeg());
    fs::create_directories(game / "DATA" / "CHARACTERS");
    WriteAll(prefix / "system.reg",
             "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark"
             "\\\\1.0]\n\"AppPath\"=\"" +
                 game.string() + "\"\n");

    NullView view;
    nb::Editor editor(program.string() + "/", view);
    editor.Start();
    nb::UserPlaces places;
    places.WinePrefix = prefix;
    nb::GameInstallation installation(editor, places);
    for (auto _ : state)
        installation.SaveToGameCostumes();
    // Save answers with its outcome on the first line; notes (where it wrote, a backup kept)
    // may follow it.
    const std::string outcome = view.LastMessage.substr(0, view.LastMessage.find('\n'));
    if (outcome != "Done: Trent Saved successfully!")
        state.SkipWithError(("Save did not succeed: " + view.LastMessage).c_str());
    else if (nb::TextBuffer buffer;
             ReadAll(game / "DATA" / "CHARACTERS" / "costumes.ini") !=
             nb::RenderGameCostumes(buffer, program / nb::EditorCostumesName))
        state.SkipWithError("Save said it succeeded, but the game's file is not the game's form "
                            "of the editor's");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(
                                                     program / nb::EditorCostumesName)));
    fs::remove_all(root);
}
BENCHMARK(BM_Save)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(
        argc, argv,
        {{{"Save, 10x the file against 1x", "BM_Save/10", "BM_Save/1", 12.0},
          {"Save, 100x the file against 10x", "BM_Save/100", "BM_Save/10", 12.0},
          {"Save, 1000x the file against 100x", "BM_Save/1000", "BM_Save/100", 12.0}}});
}
