#include "game/GameLocator.h"

#include "core/EditorError.h"
#include "core/RunWhileBusy.h"
#include "game/GameFolder.h"
#include "platform/FileIo.h"
#include "platform/GamePath.h"
#include "platform/WineRegistryFile.h"

#include <system_error>

namespace nb {
namespace {

// Windows has one registry; the prefix search is for Wine only.
#ifndef _WIN32
// A message box stays readable: the rest is counted.
constexpr std::size_t MostPathsShown = 10;

enum class Finding { Absent, Found, NotText };

struct Examination
{
    Finding Result = Finding::Absent;
    std::string Folder;
    std::string Problem; // why the prefix could not be used, when it is worth saying
};

Examination Unusable(std::string why)
{
    return {Finding::Absent, {}, std::move(why)};
}

// What the prefix's registry says of the game. Never throws.
Examination ExaminePrefix(const std::filesystem::path& prefix)
{
    std::optional<RegistryText> found;
    try {
        found = LookUpWineRegistryFile(prefix / "system.reg", GameRegistryKey, GameFolderValue);
    } catch (const FileTooLargeError&) {
        return Unusable("is too large for a registry file");
    } catch (const std::system_error& error) {
        // A prefix that Wine never started has no registry yet: nothing to say.
        if (error.code() == std::errc::no_such_file_or_directory)
            return {};
        return Unusable("cannot be read: " + error.code().message());
    }
    if (!found)
        return Unusable("is not a Wine registry file");
    const RegistryText& answer = *found;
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
    return {Finding::Found, answer.Text, {}};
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
#endif

} // namespace

GameLookup LocateGame(const UserPlaces& places)
{
    GameLookup lookup;
#ifdef _WIN32
    // The program passes no prefix; tests a registry key of their own (see ReadMachineText).
    std::optional<std::string> folder = ReadGameFolder(places.WinePrefix);
    if (folder && !folder->empty())
        lookup.Folder = std::move(folder);
    return lookup;
#else
    if (!places.WinePrefix.empty()) {
        lookup.PrefixChosen = true;
        lookup.Looked.push_back(places.WinePrefix);
        const Examination examination = ExaminePrefix(places.WinePrefix);
        if (examination.Result == Finding::NotText)
            throw EditorError("Invalid data type for '" + std::string(GameFolderValue) + "'");
        if (examination.Result == Finding::Found) {
            lookup.Folder = examination.Folder;
            lookup.WinePrefix = places.WinePrefix;
        } else if (!examination.Problem.empty()) {
            lookup.Problems.push_back({places.WinePrefix / "system.reg", examination.Problem});
        }
        return lookup;
    }

    WinePrefixList prefixes = ListWinePrefixes(places);
    lookup.Problems = std::move(prefixes.Problems);
    for (const std::filesystem::path& prefix : prefixes.Prefixes) {
        lookup.Looked.push_back(prefix);
        Examination examination = ExaminePrefix(prefix);
        if (examination.Result == Finding::Found) {
            examination.Problem = FolderProblem(prefix, examination.Folder);
            if (examination.Problem.empty()) {
                lookup.Folder = std::move(examination.Folder);
                lookup.WinePrefix = prefix;
                lookup.Problems.clear();
                return lookup;
            }
        }
        if (!examination.Problem.empty())
            lookup.Problems.push_back({prefix / "system.reg", examination.Problem});
    }
    return lookup;
#endif
}

GameLookup LocateGameWhileBusy(const UserPlaces& places, EditorView& view)
{
    GameLookup lookup;
    RunWhileBusy(view, [&] { lookup = LocateGame(places); });
    return lookup;
}

std::string DescribeSearch(const GameLookup& lookup, const std::filesystem::path& home)
{
#ifdef _WIN32
    (void)lookup;
    (void)home;
    return {};
#else
    std::string text;
    if (lookup.PrefixChosen) {
        text += "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: " +
                ShortPathText(lookup.Looked.front(), home);
    } else if (lookup.Looked.empty()) {
        text += "\n\nThe editor found no Wine prefix: none in ~/.wine, nor in the folders of "
                "Steam, Lutris, Bottles or PlayOnLinux.";
    } else {
        text += "\n\nThe editor looked in these Wine prefixes:";
        std::vector<std::string> lines;
        for (const std::filesystem::path& prefix : lookup.Looked)
            lines.push_back(ShortPathText(prefix, home));
        AddList(text, lines);
    }
    if (!lookup.Problems.empty()) {
        text += "\n\nThese files could not be used:";
        std::vector<std::string> lines;
        for (const SearchProblem& problem : lookup.Problems)
            lines.push_back(ShortPathText(problem.File, home) + " " + problem.Reason);
        AddList(text, lines);
    }
    text += "\n\nTo use the game of another Wine prefix, start the editor with "
            "WINEPREFIX=/path/to/prefix.";
    return text;
#endif
}

} // namespace nb
