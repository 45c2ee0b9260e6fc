/*
 * Runs the editor's game commands (save, restore, template, start) against a pretend game in a
 * temporary folder and compares what the view was told and what bytes the files then hold. The
 * registry text decides whether and where the game is found, so a test writes it before it runs a
 * command. The view gathers events in order, and tests clear them just before the step they judge,
 * so that a comparison with the whole list also catches a message or reload too many. Programs
 * started by a test run beside it and report through files, which the test polls for.
 */
#include "GameFixture.h"
#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "platform/Utf8.h"
#include "savegame/SaveCurrentCostume.h"
#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#include <chrono>
#include <functional>
#include <thread>

namespace nb {
namespace {

using test::EditorCostumesText;
using test::ErrorOf;
using test::FolderListing;
using test::GameCostumesText;
using test::ReadBytes;
using test::WriteBytes;

// Save and Restore report a missing game in these same words; the template and Start have wordings
// of their own, spelled out where they are expected.
constexpr std::string_view NotFoundMessage =
    "ERROR: Nebulark Directory Not found! Changes not saved!";
// A registry text has to begin with this line to be read as one: the NotARegistry case below
// begins differently and is refused for it.
const std::string RegistryHeader = "WINE REGISTRY Version 2\n\n";
// Two levels of escaping: four backslashes here are two in the file, where they stand for one in
// the key's name.
const std::string GameKey = "[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0]\n";

// A started program writes its file in its own time, so this looks again every 10 ms, up to 500
// times: about five seconds before it gives up, but no longer than needed when the file comes
// early.
bool AppearsSoon(const std::filesystem::path& file)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the loop, so that a file that came during the last sleep still counts.
    return std::filesystem::exists(file);
}

using GameCommands = test::GameFixture;

// One way for the registry not to lead to the game, with what the message has to say about it; an
// empty problem means that it names none.
struct RegistryWithoutTheGame
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::optional<std::string> systemReg; // nothing: the prefix has no registry at all
    const char* problem;                  // what the not-found message names in it
};

class WithoutTheGame : public test::GameFixture,
                       public testing::WithParamInterface<RegistryWithoutTheGame>
{
};

// An empty AppPath counts as no game: its files would land at the root of a drive.
TEST_P(WithoutTheGame, EveryCommandSaysSoAndChangesNothing)
{
    // Without a text no file is written, which is a different case from a registry that lacks the
    // key.
    if (GetParam().systemReg)
        WriteSystemReg(*GetParam().systemReg);
    editor.Start();
    // An edit that is never saved: the reload at the end of Restore has to replace it, which the
    // head value checked below shows.
    editor.SetHead("ge_male1_head");
    view.events.clear();

    const std::string notFound = NotFoundEvent(NotFoundMessage, GetParam().problem);
    game.SaveToGameCostumes();
    EXPECT_EQ(view.events, std::vector<std::string>{notFound});
    view.events.clear();
    game.InstallMultiplayerTemplate();
    EXPECT_EQ(view.events, std::vector<std::string>{NotFoundEvent(
                               "Nebulark DIR not. Nebulark not installed?", GetParam().problem)});
    view.events.clear();
    play.Start();
    EXPECT_EQ(view.events, std::vector<std::string>{NotFoundEvent(
                               "ERROR: Nebulark Directory Not found! Nebulark not started!",
                               GetParam().problem)});
    view.events.clear();
    // The restore still reloads the current character from the unchanged editor file.
    game.RestoreOriginalCostumes();
    // The order counts: first the message, then the head and body of the reload.
    EXPECT_EQ(view.events, (std::vector<std::string>{notFound, "head 11", "body 21"}));
    EXPECT_EQ(editor.State().HeadValue, " br_captain_head");

    EXPECT_EQ(editor.State().GameFolder, "");
    // The game's files do exist in the prefix, only the registry does not lead to them. A command
    // that found them some other way would show here as a changed file, a template in the exe
    // folder or a backup beside costumes.ini.
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText);
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
    EXPECT_EQ(FolderListing(GameFolder() / "exe"), "");
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
}

// KeyMissing has a good AppPath, but under the parent key, so a reader that matched only the start
// of the key's name would wrongly find the game. AppPathMissing has the right key and the right
// path under another value name. A missing and an empty AppPath share one problem text.
INSTANTIATE_TEST_SUITE_P(
    Registries, WithoutTheGame,
    testing::Values(
        RegistryWithoutTheGame{"NoRegistry", std::nullopt, ""},
        RegistryWithoutTheGame{"KeyMissing",
                               RegistryHeader + "[Software\\\\Microsoft\\\\Rezirudur Edodi]\n"
                                                "\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n",
                               ""},
        RegistryWithoutTheGame{"AppPathMissing",
                               RegistryHeader + GameKey + "\"Path\"=\"C:\\\\Games\\\\Nebulark\"\n",
                               "holds the game's key without an AppPath"},
        RegistryWithoutTheGame{"AppPathEmpty", RegistryHeader + GameKey + "\"AppPath\"=\"\"\n",
                               "holds the game's key without an AppPath"},
        RegistryWithoutTheGame{"NotARegistry", "REGEDIT4\n", "is not a Wine registry file"}),
    [](const testing::TestParamInfo<RegistryWithoutTheGame>& param) { return param.param.name; });

// An AppPath of the wrong type is an error and not a missing game: the commands throw instead of
// showing the not-found message, and Restore does not even reload.
TEST_F(GameCommands, AppPathThatHoldsNoTextStopsEveryCommandBeforeItActs)
{
    SetRegistry("\"AppPath\"=dword:00000001");
    editor.Start();
    view.events.clear();
    const std::function<void()> commands[] = {
        [&] { game.SaveToGameCostumes(); },
        [&] { game.RestoreOriginalCostumes(); },
        [&] { game.InstallMultiplayerTemplate(); },
        [&] { play.Start(); },
    };
#ifdef _WIN32
    // A program that could really run, so that a missing "started" file means that Start stopped
    // before launching it, not that the launch failed.
    test::WriteStandIn(GameFolder() / "exe" / "Nebulark.exe",
                       {"record " + PathText(root / "started")});
#else
    test::WriteScript(GameFolder() / "exe" / "Nebulark.exe",
                      "touch '" + (root / "started").string() + "'");
#endif
    for (const auto& command : commands)
        EXPECT_EQ(ErrorOf(command), "Invalid data type for 'AppPath'");
    EXPECT_EQ(view.events, std::vector<std::string>{}); // no message, no reload
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText);
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
#ifdef _WIN32
    EXPECT_EQ(FolderListing(GameFolder() / "exe"), "Nebulark.exe Nebulark.exe.steps");
#else
    EXPECT_EQ(FolderListing(GameFolder() / "exe"), "Nebulark.exe");
#endif
    // Start threw before it ran anything: no program of its is running, none ran.
    EXPECT_FALSE(play.Running());
    EXPECT_FALSE(std::filesystem::exists(root / "started"));
}

TEST_F(GameCommands, RestoreAfterEditsPutsTheShippedCostumesBackAndReloads)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    // Not the character that is current after Start, so the reload must follow the selection: Juni
    // gives head 12 and body 22, where Trent gives 11 and 21.
    editor.SelectCharacter("Juni", "Female");
    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    // Without a real change by the Save, the comparisons after the Restore would hold even if it
    // did nothing.
    ASSERT_NE(ReadBytes(GameCostumes()), GameCostumesText);
    view.events.clear();

    game.RestoreOriginalCostumes();
    // The player's edits are kept as a dated backup beside the editor's file.
    EXPECT_EQ(test::WithoutTimes(view.events.front()),
              "message Done! Original costumes restored\nWritten to " + PathText(GameCostumes()) +
                  " (backup: EditorCostumes.ini.<time>.bak)");
    EXPECT_EQ(std::vector<std::string>(view.events.begin() + 1, view.events.end()),
              (std::vector<std::string>{"head 12", "body 22"}));
    EXPECT_EQ(editor.State().HeadValue, " pl_female1_head");
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText);
    // No dated backup joins the plain one here, where the game's file held just what the Save had
    // written.
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini costumes.ini.bak");
}

// The shipped file is no copy of the player's work: Restore keeps that as a dated backup, and
// only when it differs from what Restore writes.
TEST_F(GameCommands, RestoreKeepsThePlayersCostumesAsADatedBackup)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    const std::string edited = ReadBytes(EditorCostumes());
    ASSERT_NE(edited, EditorCostumesText);

    game.RestoreOriginalCostumes();
    // The first kept by the Save, the second by the Restore.
    const std::vector<std::filesystem::path> backups = test::DatedBackups(EditorCostumes());
    // The list runs from oldest to newest, and the checks rely on it: the Save kept the text from
    // before the edit, then the Restore kept the edited text.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadBytes(backups[0]), EditorCostumesText);
    EXPECT_EQ(ReadBytes(backups[1]), edited);
    EXPECT_EQ(ReadBytes(EditorCostumes()), EditorCostumesText);

    // Nothing of the player's to keep the second time.
    game.RestoreOriginalCostumes();
    // The editor's file already equals what Restore writes, so the count stays at two.
    EXPECT_EQ(test::DatedBackups(EditorCostumes()).size(), 2u);
}

// Both shipped files are read before either is written, so a missing one changes nothing.
TEST_F(GameCommands, RestoreWithAShippedFileMissingChangesNothing)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    // Saving an edit first makes both files differ from the shipped ones; otherwise a restore that
    // stopped half way would leave no trace to compare.
    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    const std::string savedGame = ReadBytes(GameCostumes());
    const std::string savedEditor = ReadBytes(EditorCostumes());
    // Both files take a turn at being missing, so whichever is read second, the test sees whether
    // the other was already written.
    for (const char* shipped : {"Costumes.ini", "EditorCostumes.ini"}) {
        const auto file = program / "OriginalInis" / shipped;
        const std::string bytes = ReadBytes(file);
        std::filesystem::remove(file);
        view.events.clear();
        EXPECT_EQ(ErrorOf([&] { game.RestoreOriginalCostumes(); }),
                  "Cannot open file \"" + PathText(file) + "\". " + test::OpenFailureText(file));
        EXPECT_EQ(view.events, std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(GameCostumes()), savedGame);
        EXPECT_EQ(ReadBytes(EditorCostumes()), savedEditor);
        // Put back so that the next pass lacks only the other file.
        WriteBytes(file, bytes);
    }
}

// Folders where the files should be: a refusal that holds for root as well.
TEST_F(GameCommands, ARefusedGameFileFailsNamingItAndLeavesTheFilesAsTheyWere)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    const auto templateFile = GameFolder() / "exe" / "mpnewcharacter.nb";
    std::filesystem::remove(GameCostumes());
    std::filesystem::create_directory(GameCostumes());
    std::filesystem::create_directory(templateFile);
    // Differs from the shipped text, so a Restore that wrote the editor's file and then failed on
    // the game's would be seen.
    const std::string editorText = EditorCostumesText + "; edited by hand\r\n";
    WriteBytes(EditorCostumes(), editorText);
    view.events.clear();

    EXPECT_EQ(ErrorOf([&] { game.RestoreOriginalCostumes(); }),
              "Cannot create file \"" + PathText(GameCostumes()) + "\". " +
                  test::IsADirectoryText());
    EXPECT_EQ(ErrorOf([&] { game.InstallMultiplayerTemplate(); }),
              "Cannot create file \"" + PathText(templateFile) + "\". " + test::IsADirectoryText());
    EXPECT_EQ(view.events, std::vector<std::string>{}); // no message, no reload
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorText);
    // The name is now that of the folder made above; nothing else beside it means that the failed
    // Restore left no backup or temporary file.
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
    EXPECT_EQ(FolderListing(GameFolder() / "exe"), "mpnewcharacter.nb");
}

// Three installs in a row: the first finds no file and keeps no backup, the second keeps "the
// server's own", and the third overwrites "changed again" without touching that backup. The oldest
// content is thus the one that survives.
TEST_F(GameCommands, TheTemplateIsCopiedWithCrLfLineBreaksAndBackedUpOnce)
{
    SetAppPath("C:\\Games\\Nebulark");
    const auto target = GameFolder() / "exe" / "mpnewcharacter.nb";
    // Appending with += adds to the file's name, giving mpnewcharacter.nb.bak; the / operator
    // would make .bak an entry inside a folder of that name.
    auto backup = target;
    backup += ".bak";
    const std::string copied = "[Player]\r\nnewcharacter = 1\r\nend\r\n";

    game.InstallMultiplayerTemplate();
    EXPECT_EQ(view.events,
              std::vector<std::string>{"message Done! Character changing now supported on this "
                                       "server\nWritten to " +
                                       PathText(target)});
    EXPECT_EQ(ReadBytes(target), copied);
    EXPECT_EQ(FolderListing(GameFolder() / "exe"), "mpnewcharacter.nb");

    WriteBytes(target, "the server's own");
    game.InstallMultiplayerTemplate();
    WriteBytes(target, "changed again");
    game.InstallMultiplayerTemplate();
    EXPECT_EQ(ReadBytes(target), copied);
    EXPECT_EQ(ReadBytes(backup), "the server's own");
}

// The stand-in game records the folder it runs in; the game folder has blanks in it.
TEST_F(GameCommands, StartRunsTheGameInItsExeFolderWithoutWaiting)
{
    // AppPath below spells the first folder in lower case, so on a file system that tells case
    // apart the lookup has to match names whatever their case.
    const auto exe = prefix / "drive_c" / "Program Files (x86)" / "Nebulark Game" / "exe";
    std::filesystem::create_directories(exe);
    const auto record = root / "started.txt";
    // It lets go of the test's output at once, so that only Start could make the test wait.
#ifdef _WIN32
    test::WriteStandIn(exe / "Nebulark.exe", {"record " + PathText(record), "sleep 3000"});
#else
    // The record is written under another name and then renamed, so once it appears it is
    // complete. The sleep of 3 seconds outlasts the 2 seconds allowed to Start below: a Start that
    // waited for the game would fail the test.
    test::WriteScript(exe / "Nebulark.exe", "exec >/dev/null 2>&1 </dev/null\npwd -P > '" +
                                                record.string() + ".tmp' && mv '" +
                                                record.string() + ".tmp' '" + record.string() +
                                                "'\nsleep 3");
#endif
    SetAppPath("C:\\program files (x86)\\Nebulark Game");

    const auto started = std::chrono::steady_clock::now();
    play.Start();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_TRUE(AppearsSoon(record));
#ifdef _WIN32
    // Windows keeps the folder as AppPath spells it; names match whatever their case.
    EXPECT_TRUE(EqualIgnoringCase(ReadBytes(record), PathText(exe) + "\n")) << ReadBytes(record);
#else
    // The script's pwd -P prints the folder with links resolved, so the expected path is resolved
    // too.
    EXPECT_EQ(ReadBytes(record), PathText(std::filesystem::canonical(exe)) + "\n");
#endif
    EXPECT_EQ(view.events, std::vector<std::string>{});
}

#ifndef _WIN32 // Wine prefixes of Linux players
// Without WINEPREFIX: the game of a Proton prefix in a second Steam library is saved to, and,
// with no steam on PATH, started through wine in that prefix.
TEST_F(GameCommands, TheGameOfASecondSteamLibraryIsSavedToAndStartedInItsPrefix)
{
    const auto home = root / "home";
    const auto steam = home / ".local/share/Steam";
    const auto library = root / "disk" / "SteamLibrary";
    const auto proton = library / "steamapps/compatdata/228980/pfx";
    // A prefix without the game, which the search has to pass over instead of stopping at it.
    test::MakePrefix(home / ".wine", "");
    test::WriteTree(steam / "steamapps/libraryfolders.vdf",
                    test::LibraryFoldersVdf({steam, library}));
    const auto protonGame = test::MakePrefixWithGame(proton, "win64");
    // The first bytes of a Windows program. The length is given because the literal contains zero
    // bytes: without it the string would end after three bytes instead of six.
    WriteBytes(protonGame / "exe" / "Nebulark.exe", std::string("MZ\x90\0\3\0", 6));
    const auto record = root / "wine-ran.txt";
    std::filesystem::create_directories(root / "bin");
    // Stands in for wine and notes three lines: the prefix it was given, the folder it runs in and
    // the program it was asked to run. Renaming the finished file keeps the test from reading half
    // of it.
    test::WriteScript(root / "bin" / "wine",
                      "{ echo \"$WINEPREFIX\"; pwd -P; echo \"$1\"; } > '" + record.string() +
                          ".tmp' && mv '" + record.string() + ".tmp' '" + record.string() + "'");
    const test::ScopedEnvironmentVariable path("PATH", (root / "bin").string() + ":/usr/bin:/bin");

    // No WinePrefix is set, so the game must be found from the home folder. The installation and
    // the play made from these places share the fixture's editor, and through it the view, but not
    // its game.
    UserPlaces places;
    places.Home = home;
    places.DataHome = home / ".local/share";
    places.ConfigHome = home / ".config";
    GameInstallation steamGame(editor, places);
    GamePlay steamPlay(editor, steamGame);
    editor.Start();
    editor.SetHead("ge_male1_head");
    steamGame.SaveToGameCostumes();
    EXPECT_TRUE(view.events.back().starts_with("message Done: Trent Saved successfully!"))
        << view.events.back();
    // The head is the one just set and the body is still Trent's own: a save writes both, even
    // when only one was edited.
    EXPECT_NE(ReadBytes(protonGame / "DATA/CHARACTERS/costumes.ini")
                  .find("[Costume]\r\nhead = ge_male1_head\r\nbody = pl_trent_body\r\n"),
              std::string::npos);
    // The editor's state holds the path as Windows programs in the prefix see it, not the place on
    // the host's disk.
    EXPECT_EQ(editor.State().GameFolder, "C:\\Games\\Nebulark");

    steamPlay.Start();
    ASSERT_TRUE(AppearsSoon(record));
    EXPECT_EQ(ReadBytes(record), proton.string() + "\n" +
                                     std::filesystem::canonical(protonGame / "exe").string() +
                                     "\n" + (protonGame / "exe" / "Nebulark.exe").string() + "\n");
}
#endif

// A stand-in game that notes each start and runs until the test lets it end.
TEST_F(GameCommands, WhileItsGameRunsStartStartsNoOtherUntilThatOneEnded)
{
    const auto exe = GameFolder() / "exe";
    std::filesystem::create_directories(exe);
    // The two files are the test's line to the game: starts.txt gains a line for each game that
    // ran, and creating the stop file lets a running one end.
    const auto starts = root / "starts.txt";
    const auto stop = root / "stop";
#ifdef _WIN32
    test::WriteStandIn(exe / "Nebulark.exe",
                       {"append-line " + PathText(starts), "wait-for " + PathText(stop)});
#else
    test::WriteScript(exe / "Nebulark.exe", "exec >/dev/null 2>&1 </dev/null\necho started >> '" +
                                                starts.string() + "'\nwhile [ ! -e '" +
                                                stop.string() + "' ]; do sleep 0.02; done");
#endif
    SetAppPath("C:\\Games\\Nebulark");
    EXPECT_FALSE(play.Running());

    play.Start();
    EXPECT_TRUE(play.Running());
    // Only once the first game has noted its start do the two further calls follow, so they meet a
    // game that is surely running.
    ASSERT_TRUE(AppearsSoon(starts));
    play.Start();
    play.Start();

    WriteBytes(stop, "");
    // The game notices the stop file only at its next look, so its end is polled for, again for
    // about five seconds at most.
    for (int i = 0; i < 500 && play.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(play.Running());
    // Three calls to Start but one line. It is read after the game ended.
    EXPECT_EQ(ReadBytes(starts), "started\n");

    // Left in place, the stop file would end the next game at once, and the check that it is
    // running could fail.
    std::filesystem::remove(stop);
    play.Start(); // ended: the next start is a new game
    EXPECT_TRUE(play.Running());
    WriteBytes(stop, "");
    for (int i = 0; i < 500 && play.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadBytes(starts), "started\nstarted\n");
}

// Missing, or no program at all: the path once, then the system's reason, plainly.
TEST_F(GameCommands, AGameThatCannotStartIsReported)
{
    SetAppPath("C:\\Games\\Nebulark");
    const std::string path = PathText(GameFolder() / "exe" / "Nebulark.exe");
    // First the file is missing, then it is there but cannot be run; both must give a message of
    // the same form.
    for (const bool present : {false, true}) {
        if (present)
            WriteBytes(GameFolder() / "exe" / "Nebulark.exe", "not a program");
        const std::string error = ErrorOf([&] { play.Start(); });
        const std::string start = "Cannot start the game \"" + path + "\". ";
        EXPECT_TRUE(error.starts_with(start)) << error;
        EXPECT_GT(error.size(), start.size()) << error;
        // The search begins behind the opening words, which name the path themselves, so it finds
        // only a second mention.
        EXPECT_EQ(error.find(path, start.size()), std::string::npos) << error;
        EXPECT_EQ(error.find("Unknown error"), std::string::npos) << error;
    }
}

// In saved-game mode the saved-game save runs: with no save read yet, it refuses.
TEST_F(GameCommands, SaveGoesWhereTheModeSays)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    SaveGameSession saveGame(editor);
    // The last mode is a name that the save does not know: it must show nothing and write nothing,
    // rather than fall back to one of the other two.
    const struct
    {
        std::string_view mode;
        std::vector<std::string> events;
        bool gameFileWritten;
    } cases[] = {
        {CostumesMode,
         {SavedEvent("Trent", "costumes.ini.bak, EditorCostumes.ini.<time>.bak")},
         true},
        {SaveFileMode,
         {"message Trent was not saved: the chosen saved game has not been read successfully. "
          "Choose the saved game again with Options > Save to a savegame."},
         false},
        {"costumes", {}, false},
    };
    for (const auto& c : cases) {
        // Resets the game's file, so that what an earlier case wrote does not count as written by
        // this one.
        WriteBytes(GameCostumes(), GameCostumesText);
        editor.SetSaveMode(c.mode);
        // Cleared after the mode is set, so that only the save's own events are compared.
        view.events.clear();
        SaveCurrentCostume(editor.State(), view, game, play, saveGame);
        for (std::string& event : view.events)
            event = test::WithoutTimes(event);
        EXPECT_EQ(view.events, c.events) << c.mode;
        // Both sides are yes or no: the file differs from its starting text exactly when the case
        // expects a write.
        EXPECT_EQ(ReadBytes(GameCostumes()) != GameCostumesText, c.gameFileWritten) << c.mode;
    }
}

// The Save button's tooltip: the file a Save would write now.
TEST_F(GameCommands, SaveTargetNamesTheFileASaveWouldWrite)
{
    editor.Start();
    SaveGameSession saveGame(editor);
    // No AppPath has been set yet, so the text says that the game is missing instead of naming a
    // file.
    EXPECT_EQ(SaveTarget(editor.State(), game, saveGame),
              "Save writes the game's costume file, but the game was not found");
    SetAppPath("C:\\Games\\Nebulark");
    // Off Windows, with which install of the game it is.
#ifdef _WIN32
    const std::string install;
#else
    const std::string install = ", the costume file of the Wine prefix " + PathText(prefix);
#endif
    EXPECT_EQ(SaveTarget(editor.State(), game, saveGame),
              "Save writes " + PathText(GameCostumes()) + install);
    // A tooltip only reads: the lookup it made is not the editor's.
    EXPECT_EQ(editor.State().GameFolder, "");
    // The lookup kept by the installation is also untouched, although the tooltip has just named
    // the game's file.
    EXPECT_FALSE(game.LastLookup().Found());

    editor.SetSaveMode(SaveFileMode);
    EXPECT_EQ(SaveTarget(editor.State(), game, saveGame),
              "Save Trent writes the saved game chosen with Options > Save to a savegame");
    // The view hands this path over when it is asked for a saved game. Reading it fails, yet the
    // choice stays, so the tooltip goes from the general wording to the file's full path.
    view.nextSaveGameFile = PathText(root / "Saves" / "Quick save.nb");
    EXPECT_NE(ErrorOf([&] { saveGame.EnterSaveGameMode(); }), ""); // unread, still chosen
    EXPECT_EQ(SaveTarget(editor.State(), game, saveGame),
              "Save Trent writes the saved game " + PathText(root / "Saves" / "Quick save.nb"));
}

} // namespace
} // namespace nb
