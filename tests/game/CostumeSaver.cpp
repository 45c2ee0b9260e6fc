// A stand-in editor for the concurrency and kill tests: saves one character's head and body
// (see SaverCostumes), again and again, through the real costumes-mode Save. Before each save
// it checks that its previous save is still in both files: a change of its own that
// disappeared was lost to another editor.
//   costume_saver PROGRAM_FOLDER WINE_PREFIX GAME_COSTUMES CHARACTER GAME_SECTION_INDEX ROUNDS
// (on Windows the registry key that stands in for the machine's in place of WINE_PREFIX)
// Exits 0 when every round kept its change (saying on stderr how many rounds waited for the
// lock), 1 with the round on stderr when one was lost,
// 2 when a save failed.
#include "SaverCostumes.h"
#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/ProfileFile.h"
#include "game/GameInstallation.h"
#include "support/RecordingView.h"

#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The head of the index-th "[Costume]" section of the game's file (all sections bear that
// name there, so only their order tells them apart).
std::string GameHead(const std::filesystem::path& gameCostumes, int index)
{
    const std::string text = ReadWhole(gameCostumes);
    std::size_t at = std::string::npos;
    for (int i = 0; i <= index; ++i) {
        at = text.find("[Costume]", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos)
            return "";
    }
    const std::size_t head = text.find("head =", at);
    if (head == std::string::npos)
        return "";
    const std::size_t end = text.find('\r', head);
    return text.substr(head + 6, end - head - 6);
}

std::pair<const char*, const char*> Costume(int round)
{
    const auto& costumes = nb::test::SaverCostumes;
    return costumes[static_cast<std::size_t>(round) % costumes.size()];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: costume_saver PROGRAM PREFIX GAME_COSTUMES CHARACTER INDEX ROUNDS\n";
        return 2;
    }
    const std::string character = argv[4];
    const int sectionIndex = std::stoi(argv[5]);
    const int rounds = std::stoi(argv[6]);

    nb::test::RecordingView view;
    nb::Editor editor(argv[1], view);
    // The other saver holds the lock for milliseconds; a loaded machine may stretch that.
    editor.SetLockPatience(std::chrono::seconds(30));
    nb::UserPlaces places;
#ifdef _WIN32
    places.MachineKeyStandIn = argv[2];
#else
    places.WinePrefix = argv[2];
#endif
    nb::GameInstallation game(editor, places);
    const std::filesystem::path editorCostumes = editor.ProgramFile(nb::EditorCostumesName);
    int waits = 0;
    try {
        editor.SelectCharacter(character, "Male");
        for (int round = 0; round < rounds; ++round) {
            if (round > 0) {
                const std::string kept = std::string(" ") + Costume(round - 1).first;
                const std::string inEditor = nb::ReadCostume(editorCostumes, character).Head;
                const std::string inGame = GameHead(argv[3], sectionIndex);
                if (" " + inEditor != kept || inGame != kept) {
                    std::cerr << character << "'s change of round " << round - 1
                              << " was lost: EditorCostumes.ini has \"" << inEditor
                              << "\", the game's file \"" << inGame << "\"\n";
                    return 1;
                }
            }
            editor.SetHead(Costume(round).first);
            editor.SetBody(Costume(round).second);
            view.events.clear();
            game.SaveToGameCostumes();
            // Waiting for the other saver shows "busy" first; the one message must be Done.
            if (view.events.front() == "busy 1")
                ++waits;
            const std::string done = "message Done: " + character + " Saved successfully!\n";
            if (view.events.empty() || !view.events.back().starts_with(done)) {
                std::cerr << "round " << round << ": "
                          << (view.events.empty() ? "no message" : view.events.back()) << "\n";
                return 2;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
    std::cerr << character << ": " << rounds << " rounds, " << waits
              << " of them waited for the other editor\n";
    return 0;
}
