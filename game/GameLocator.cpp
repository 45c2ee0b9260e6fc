#include "game/GameLocator.h"

#include "core/EditorError.h"
#include "core/RunWhileBusy.h"
#include "game/GameFolder.h"
#include "platform/GamePath.h"
#include "platform/SystemError.h"

#include <system_error>

namespace nb {
namespace {

// A message box stays readable: the rest is counted.
constexpr std::size_t MostPathsShown = 10;

enum class Finding { Absent, Found, NotText };

struct Examination
{
    Finding Result = Finding::Absent;
    std::string Folder;
    std::string Problem; // why the registry could not be used, when it is worth saying
};

Examination Unusable(std::string why)
{
    return {Finding::Absent, {}, std::move(why)};
}

// What the registry says of the game. Throws EditorError when Windows' registry cannot be read.
Examination ExamineRegistry(const MachineRegistry& registry)
{
    RegistryText answer;
    try {
        answer = ReadMachineText(registry, GameRegistryKey, GameFolderValue);
    } catch (const std::system_error& error) {
        throw EditorError("Cannot read the registry value '" + std::string(GameFolderValue) +
                          "'. " + SystemErrorText(error.code()));
    }
    if (!answer.Problem.empty())
        return Unusable(std::move(answer.Problem));
    switch (answer.Status) {
    case RegistryStatus::KeyMissing:
        return {};
    case RegistryStatus::NotText:
        return {Finding::NotText,
                {},
                "holds an " + std::string(GameFolderValue) + " that is not a text"};
    case RegistryStatus::ValueMissing:
    case RegistryStatus::Text:
        break;
    }
    if (answer.Text.empty())
        return Unusable("holds the game's key without an " + std::string(GameFolderValue));
    return {Finding::Found, std::move(answer.Text), {}};
}

enum class GameFolderState { Missing, WithoutGame, HoldsGame };

// Whether the folder AppPath names holds the game: the costume file's folder or the game's
// program, found as the editor finds the files it uses there. A folder that merely exists
// (a removed game's, or any other) must not hide the game installed in a later prefix.
GameFolderState ExamineGameFolder(const std::filesystem::path& prefix, std::string_view appPath)
{
    try {
        std::error_code error;
        if (!std::filesystem::is_directory(GameHostPath(prefix, appPath), error))
            return GameFolderState::Missing;
        const std::filesystem::path costumesFolder =
            GameHostPath(prefix, JoinGamePath(appPath, GameCostumesFolderName));
        const std::filesystem::path program =
            GameHostPath(prefix, JoinGamePath(appPath, GameExecutableName));
        if (std::filesystem::is_directory(costumesFolder, error) ||
            std::filesystem::is_regular_file(program, error))
            return GameFolderState::HoldsGame;
        return GameFolderState::WithoutGame;
    } catch (const GamePathError&) {
        return GameFolderState::Missing;
    }
}

// Why a prefix whose AppPath is a text was passed over; empty when its folder holds the game.
std::string FolderProblem(const std::filesystem::path& prefix, const std::string& appPath)
{
    const std::string holds =
        "holds the game's " + std::string(GameFolderValue) + " \"" + appPath + "\"";
    switch (ExamineGameFolder(prefix, appPath)) {
    case GameFolderState::Missing:
        return holds + ", which names no folder";
    case GameFolderState::WithoutGame:
        // The game's names without their leading separator: "DATA\CHARACTERS".
        return holds + ", a folder without the game (no " +
               std::string(GameCostumesFolderName.substr(1)) + ", no " +
               std::string(GameExecutableName.substr(1)) + ")";
    case GameFolderState::HoldsGame:
        break;
    }
    return {};
}

void AddList(std::string& text, const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size() && i < MostPathsShown; ++i)
        text += "\n" + lines[i];
    if (lines.size() > MostPathsShown)
        text += "\n(and " + std::to_string(lines.size() - MostPathsShown) + " more)";
}

} // namespace

GameLocation LocateGame(const UserPlaces& places)
{
    RegistrySearch search = RegistriesToSearch(places);
    GameLocation location;
    location.How = search.Choice;
    location.Problems = std::move(search.Problems);
    for (const MachineRegistry& registry : search.Registries) {
        if (!registry.WinePrefix.empty())
            location.Looked.push_back(registry.WinePrefix);
        Examination examination = ExamineRegistry(registry);
        if (search.Choice != RegistryChoice::PrefixSearch) {
            // The one registry chosen answers as it stands.
            if (examination.Result == Finding::NotText)
                throw EditorError("Invalid data type for '" + std::string(GameFolderValue) + "'");
        } else if (examination.Result == Finding::Found) {
            examination.Problem = FolderProblem(registry.WinePrefix, examination.Folder);
            if (!examination.Problem.empty())
                examination.Result = Finding::Absent;
        }
        if (examination.Result == Finding::Found) {
            location.Folder = std::move(examination.Folder);
            location.WinePrefix = registry.WinePrefix;
            location.Owner = registry.Owner;
            location.Problems.clear();
            return location;
        }
        // Windows' own registry has no file to name.
        if (!examination.Problem.empty() && !registry.WinePrefix.empty())
            location.Problems.push_back({registry.WinePrefix / "system.reg", examination.Problem});
    }
    return location;
}

GameLocation LocateGameWhileBusy(const UserPlaces& places, EditorView& view)
{
    GameLocation location;
    RunWhileBusy(view, [&] { location = LocateGame(places); });
    return location;
}

std::string DescribeSearch(const GameLocation& location, const std::filesystem::path& home)
{
    std::string text;
    switch (location.How) {
    case RegistryChoice::System:
        // Windows has one registry: there is no search to describe.
        return {};
    case RegistryChoice::ChosenPrefix:
        text += "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: " +
                ShortPathText(location.Looked.front(), home);
        break;
    case RegistryChoice::PrefixSearch:
        if (location.Looked.empty()) {
            text += "\n\nThe editor found no Wine prefix: none in ~/.wine, nor in the folders of "
                    "Steam, Lutris, Bottles or PlayOnLinux.";
        } else {
            text += "\n\nThe editor looked in these Wine prefixes:";
            std::vector<std::string> lines;
            for (const std::filesystem::path& prefix : location.Looked)
                lines.push_back(ShortPathText(prefix, home));
            AddList(text, lines);
        }
        break;
    }
    if (!location.Problems.empty()) {
        text += "\n\nThese files could not be used:";
        std::vector<std::string> lines;
        for (const SearchProblem& problem : location.Problems)
            lines.push_back(ShortPathText(problem.File, home) + " " + problem.Reason);
        AddList(text, lines);
    }
    text += "\n\nTo use the game of another Wine prefix, start the editor with "
            "WINEPREFIX=/path/to/prefix.";
    return text;
}

} // namespace nb
