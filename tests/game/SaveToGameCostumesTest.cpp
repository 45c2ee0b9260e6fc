#include "GameFixture.h"
#include "core/EditorError.h"
#include "game/CostumeSections.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#endif

namespace nb {
namespace {

using test::ErrorOf;
using test::FolderListing;
using test::GameCostumesText;
using test::ReadBytes;
using test::WriteBytes;

// Builds expected file texts by changing the first match of `from` and leaving later ones alone.
// When `from` does not occur, the test is marked as failed but goes on with the text unchanged, so
// a fixture text that has drifted shows up here and not just as a puzzling comparison later.
std::string ReplacedOnce(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t found = text.find(from);
    EXPECT_NE(found, std::string::npos) << from;
    // Calling replace with npos as its position would throw std::out_of_range, hence the check
    // before it.
    return found == std::string::npos ? text : text.replace(found, from.size(), to);
}

constexpr std::string_view NotFoundMessage =
    "ERROR: Nebulark Directory Not found! Changes not saved!";

class SaveToGameCostumes : public test::GameFixture
{
protected:
    // The first backup lies beside the game's file, with the suffix added to the whole name:
    // costumes.ini gives costumes.ini.bak. Dated backups have other names and are found with
    // test::DatedBackups.
    std::filesystem::path Backup() const
    {
        std::filesystem::path backup = GameCostumes();
        // `+=` appends without a separator. `/=` would name a file inside costumes.ini, and
        // replace_extension would give costumes.bak.
        return backup += ".bak";
    }
};

TEST_F(SaveToGameCostumes, JuniAfterAHeadChoiceLandsUnderAPlainCostumeHeader)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SelectCharacter("Juni", "Female");
    editor.SetHead("ge_male1_head");
    // What the game's file holds when the user reads the done message: the message comes last.
    std::string gameFileAtMessage;
    view.onMessage = [&] { gameFileAtMessage = ReadBytes(GameCostumes()); };
    view.events.clear();

    game.SaveToGameCostumes();

    const std::string gameText =
        ReplacedOnce(GameCostumesText, "head = pl_female1_head", "head = ge_male1_head");
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(test::WithoutTimes(view.events[0]),
              SavedEvent("Juni", "costumes.ini.bak, EditorCostumes.ini.<time>.bak"));
    EXPECT_EQ(gameFileAtMessage, gameText);
    EXPECT_EQ(ReadBytes(GameCostumes()), gameText);
    EXPECT_EQ(ReadBytes(EditorCostumes()),
              ReplacedOnce(test::EditorCostumesText, "[CostumeJuni]\r\nhead = pl_female1_head",
                           "[CostumeJuni]\r\nhead = ge_male1_head"));
    EXPECT_EQ(ReadBytes(Backup()), GameCostumesText);
    EXPECT_EQ(editor.State().GameFolder, StoredAppPath("C:\\Games\\Nebulark"));
}

// The backup keeps the game's file as it was before the editor first changed it.
TEST_F(SaveToGameCostumes, BackupIsKeptOnceAndNeverOverwritten)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    // The second save finds a game file that already holds ge_male1_head. If it renewed the
    // backup, the backup would hold that head and no longer equal GameCostumesText.
    editor.SetHead("pl_female1_head");
    game.SaveToGameCostumes();
    EXPECT_EQ(ReadBytes(Backup()), GameCostumesText);
    // The expected text starts from the original, not from the first save's result:
    // br_captain_head became ge_male1_head and then pl_female1_head, and the last choice is all
    // that remains.
    EXPECT_EQ(ReadBytes(GameCostumes()),
              ReplacedOnce(GameCostumesText, "head = br_captain_head", "head = pl_female1_head"));
    // No dated backup appears either, because the file that the second save replaces was written
    // by the editor itself.
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini costumes.ini.bak");
}

// The six spellings cover a trailing separator, different letter case, forward slashes and a plain
// host path with and without a final slash. State().GameFolder keeps the spelling as stored, while
// the file reached must be the same one.
TEST_F(SaveToGameCostumes, EverySpellingOfTheGameFolderReachesTheGamesFile)
{
    const std::string unixFolder = PathText(GameFolder());
    for (const std::string& appPath : std::vector<std::string>{
             "C:\\Games\\Nebulark", "C:\\Games\\Nebulark\\", "c:\\GAMES\\nebulark",
             "C:/Games/Nebulark", unixFolder, unixFolder + "/"}) {
        // Puts the old body back before every round. Without this, a round whose save went astray
        // would still find ku_kym_body from the round before and pass.
        WriteBytes(GameCostumes(), GameCostumesText);
        SetAppPath(appPath);
        editor.SelectCharacter("Trent", "Male");
        editor.SetBody("ku_kym_body");
        view.events.clear();
        game.SaveToGameCostumes();
        // From the second round on, the file written by hand is no rendering of the editor's
        // own: a note follows.
        ASSERT_EQ(view.events.size(), 1u) << appPath;
        // Compares just the beginning, because the note about the handwritten file may follow the
        // success text.
        EXPECT_TRUE(view.events[0].starts_with("message Done: Trent Saved successfully!"))
            << appPath << ": " << view.events[0];
        EXPECT_EQ(editor.State().GameFolder, StoredAppPath(appPath));
        EXPECT_EQ(ReadBytes(GameCostumes()),
                  ReplacedOnce(GameCostumesText, "body = pl_trent_body", "body = ku_kym_body"))
            << appPath;
        // On a file system that tells upper from lower case, a path taken literally could create a
        // second folder beside these two.
        EXPECT_EQ(FolderListing(GameFolder()), "DATA exe") << appPath;
    }
}

// The editor starts once and the registry changes between saves, so a game folder remembered from
// the start or from an earlier save would send the later saves to the wrong place.
TEST_F(SaveToGameCostumes, EachSaveLooksTheGameUpAfresh)
{
    const auto other = prefix / "drive_c" / "Other";
    // Only the folders are made. The save has to create costumes.ini there, and with no part
    // changed its content is exactly GameCostumesText.
    std::filesystem::create_directories(other / "DATA" / "CHARACTERS");
    editor.Start();

    SetAppPath("C:\\Games\\Nebulark");
    game.SaveToGameCostumes();
    SetAppPath("C:\\Other");
    game.SaveToGameCostumes();
    EXPECT_EQ(ReadBytes(other / "DATA" / "CHARACTERS" / "costumes.ini"), GameCostumesText);
    RemoveSystemReg();
    view.events.clear();
    game.SaveToGameCostumes();
    EXPECT_EQ(view.events, std::vector<std::string>{NotFoundEvent(NotFoundMessage)});
    // A failed lookup also clears the folder shown in the state, so C:\Other does not linger as if
    // it were still found.
    EXPECT_EQ(editor.State().GameFolder, "");
}

// The character sections are looked up by their full names. Renaming [CostumeTobias] to
// [CostumeTobia] counts as a loss, and two losses are listed together in one message, separated by
// a comma.
TEST_F(SaveToGameCostumes, RefusesWhenTheEditorsCostumeFileIsMissingOrIncomplete)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    const std::string restoreHint = " File > Restore Original costumes puts the shipped file back "
                                    "(and also resets the game's costumes).";
    const std::string file = PathText(EditorCostumes());
    const struct
    {
        // Without a value the file does not exist at all, which gives a different message from a
        // file that lacks sections.
        std::optional<std::string> editorText;
        std::string message;
    } cases[] = {
        {std::nullopt,
         "Not saved: the editor's costume file \"" + file + "\" is missing." + restoreHint},
        {ReplacedOnce(test::EditorCostumesText, "[CostumeKing]", "[Costume]"),
         "Not saved: the editor's costume file \"" + file +
             "\" lacks the character sections [CostumeKing]." + restoreHint},
        {ReplacedOnce(ReplacedOnce(test::EditorCostumesText, "[CostumeTrent]", "[Trent]"),
                      "[CostumeTobias]", "[CostumeTobia]"),
         "Not saved: the editor's costume file \"" + file +
             "\" lacks the character sections [CostumeTrent], [CostumeTobias]." + restoreHint},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(EditorCostumes());
        if (c.editorText)
            WriteBytes(EditorCostumes(), *c.editorText);
        view.events.clear();
        game.SaveToGameCostumes();
        EXPECT_EQ(view.events, std::vector<std::string>{"message " + c.message});
        // A refused save must not create the missing file, nor touch an incomplete one.
        EXPECT_EQ(std::filesystem::exists(EditorCostumes()), c.editorText.has_value());
        if (c.editorText) {
            EXPECT_EQ(ReadBytes(EditorCostumes()), *c.editorText);
        }
        EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
        // The refusal comes before the backup step, so there is no costumes.ini.bak.
        EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
    }
}

// The editor's costume file cut short still holds the seven character sections, but rendering it
// would take every section it lost of the shipped file out of the game's file: the save
// refuses and names them.
TEST_F(SaveToGameCostumes, RefusesToTakeShippedSectionsOutOfTheGamesFile)
{
    std::string extras;
    for (int i = 1; i <= 12; ++i)
        extras += "[Costume]\r\nnickname = extra" + std::to_string(i) + "\r\nhead = h\r\n";
    const std::string shipped = GameCostumesText + extras;
    // Cut part way into the first extra: its header survives without its nickname.
    const std::string editorText = test::EditorCostumesText + "[Costume]\r\nnick";
    WriteBytes(program / "OriginalInis" / "Costumes.ini", shipped);
    WriteBytes(EditorCostumes(), editorText);
    WriteBytes(GameCostumes(), shipped);
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    view.events.clear();

    game.SaveToGameCostumes();
    EXPECT_EQ(view.events,
              std::vector<std::string>{
                  "message Not saved: the editor's costume file \"" + PathText(EditorCostumes()) +
                  "\" lacks 12 sections that the shipped costume file holds; the save would take "
                  "them out of the game's costume file:\n[Costume] nickname = extra1\n[Costume] "
                  "nickname = extra2\n[Costume] nickname = extra3\n[Costume] nickname = "
                  "extra4\n[Costume] nickname = extra5\n[Costume] nickname = extra6\n[Costume] "
                  "nickname = extra7\n[Costume] nickname = extra8\n(and 4 more)\n\nFile > "
                  "Restore Original costumes puts the shipped file back (and also resets the "
                  "game's costumes)."});
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorText);
    EXPECT_EQ(ReadBytes(GameCostumes()), shipped);
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
}

// A mod's section in the game's file stays there, where the mod put it: the editor's file takes
// it in, the message names it, and the game's file as it was is kept once.
TEST_F(SaveToGameCostumes, KeepsAModsSectionInBothFilesInTheGamesOrder)
{
    const std::string modSection = "[Costume]\r\nnickname = starfall_pilot\r\n"
                                   "head = starfall_pilot_head\r\nbody = starfall_pilot_body\r\n";
    const std::string modded = ReplacedOnce(GameCostumesText, "body = pl_trent_body\r\n",
                                            "body = pl_trent_body\r\n" + modSection);
    WriteBytes(GameCostumes(), modded);
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    view.events.clear();

    game.SaveToGameCostumes();
    const std::vector<std::filesystem::path> backups = test::DatedBackups(GameCostumes());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), modded);
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(test::WithoutTimes(view.events[0]),
              SavedEvent("Trent", "costumes.ini.bak, costumes.ini.<time>.bak, "
                                  "EditorCostumes.ini.<time>.bak") +
                  "\n\nKept 1 section the editor did not write: [Costume] nickname = "
                  "starfall_pilot");
    EXPECT_EQ(ReadBytes(GameCostumes()), ReplacedOnce(modded, "br_captain_head", "ge_male1_head"));
    EXPECT_EQ(
        ReadBytes(EditorCostumes()),
        ReplacedOnce(ReplacedOnce(test::EditorCostumesText, "br_captain_head", "ge_male1_head"),
                     "body = pl_trent_body\r\n", "body = pl_trent_body\r\n" + modSection));

    // The section is the editor's own now: the next save keeps no more of the game's file and
    // says nothing of it.
    editor.SetBody("ku_kym_body");
    view.events.clear();
    game.SaveToGameCostumes();
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(test::WithoutTimes(view.events[0]),
              SavedEvent("Trent", "EditorCostumes.ini.<time>.bak"));
    EXPECT_EQ(test::DatedBackups(GameCostumes()).size(), 1u);
    EXPECT_NE(ReadBytes(GameCostumes()).find(modSection), std::string::npos);
}

struct TakenSectionsCase
{
    const char* name;
    const char* game;
    const char* editor;
    const char* taken;
    std::vector<std::string> named;
};

// Sections are taken in the game's order, after the one that precedes them there, byte for byte
// but for the editor's line breaks; what the editor holds already is never taken twice.
TEST(TakeSectionsOf, TakesWhatTheEditorLacksWhereTheGameHasIt)
{
    const std::vector<TakenSectionsCase> cases = {
        {"nothing to take",
         "[Costume]\nnickname = a\n",
         "; mine\n[CostumeTrent]\nnickname = a\n",
         "; mine\n[CostumeTrent]\nnickname = a\n",
         {}},
        {"after the section before it, the editor's order aside",
         "[A]\n[Mod]\nx = 1\n[B]\n",
         "[B]\n[A]\nk = v\n",
         "[B]\n[A]\nk = v\n[Mod]\nx = 1\n",
         {"[Mod]"}},
        {"first in the game: before the editor's first section, after its comments",
         "[Mod]\n[A]\n",
         "; mine\n[A]\n",
         "; mine\n[Mod]\n[A]\n",
         {"[Mod]"}},
        {"the editor's line breaks, and its last line ended",
         "[A]\r\n[Costume]\r\nnickname = Pilot\r\n",
         "[A]\nk = v",
         "[A]\nk = v\n[Costume]\nnickname = Pilot\n",
         {"[Costume] nickname = Pilot"}},
        {"the second of two alike",
         "[Extra]\nn = 1\n[Extra]\nn = 2\n",
         "[Extra]\nn = 1\n",
         "[Extra]\nn = 1\n[Extra]\nn = 2\n",
         {"[Extra]"}},
    };
    for (const TakenSectionsCase& c : cases) {
        const SectionsTaken taken = TakeSectionsOf(c.game, c.editor);
        EXPECT_EQ(taken.EditorText, c.taken) << c.name;
        EXPECT_EQ(taken.Taken, c.named) << c.name;
    }
}

// A mod's part in the game's file is replaced by the save, and the message says which and where
// the file as it was is kept.
TEST_F(SaveToGameCostumes, NamesTheModsPartsItReplacesAndTheirBackup)
{
    const std::string editorText = test::EditorCostumesText;
    WriteBytes(EditorCostumes(), ReplacedOnce(editorText, "[CostumeSinclair]\r\n",
                                              "[CostumeSinclair]\r\nnickname = sinclair\r\n"));
    const std::string shipped =
        ReplacedOnce(GameCostumesText, "[Costume]\r\nhead = missing_head",
                     "[Costume]\r\nnickname = sinclair\r\nhead = missing_head");
    WriteBytes(program / "OriginalInis" / "Costumes.ini", shipped);
    WriteBytes(GameCostumes(), shipped);
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    game.SaveToGameCostumes();
    // Trent's parts as they were: the editor's file is left as it is, with no backup.
    ASSERT_EQ(view.events.back(), SavedEvent("Trent", "costumes.ini.bak"));
    const std::string modded =
        ReplacedOnce(ReadBytes(GameCostumes()), "nickname = sinclair\r\nhead = missing_head",
                     "nickname = sinclair\r\nhead = mod_cyborg_head");
    WriteBytes(GameCostumes(), modded);
    view.events.clear();

    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    const std::vector<std::filesystem::path> backups = test::DatedBackups(GameCostumes());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), modded);
    EXPECT_EQ(test::WithoutTimes(view.events.back()),
              SavedEvent("Trent", "costumes.ini.<time>.bak, EditorCostumes.ini.<time>.bak") +
                  "\n\nParts the editor did not write were replaced; the "
                  "backup keeps them:\nSinclair: head mod_cyborg_head");
    EXPECT_EQ(ReadBytes(GameCostumes()).find("mod_cyborg_head"), std::string::npos);
}

struct ReplacedPartsCase
{
    const char* name;
    const char* before;
    std::vector<std::string_view> editorsOwn;
    const char* after;
    std::vector<std::string> replaced;
};

// Parts are the editor's own when it wrote them, whatever the save changes now; the nth section
// of a kind is matched with the nth.
TEST(PartsReplaced, NamesOnlyThePartsTheEditorDidNotWrite)
{
    const std::vector<ReplacedPartsCase> cases = {
        {"the player's own choice",
         "[Costume]\nnickname = trent\nhead = a\n",
         {"[Costume]\nnickname = trent\nhead = a\n"},
         "[Costume]\nnickname = trent\nhead = b\n",
         {}},
        {"a mod's head and body, named as the menu names the character",
         "[Costume]\nnickname = QUINTAINE\nhead = mod_h\nbody = mod_b\n",
         {"[Costume]\nnickname = quintaine\nhead = a\nbody = b\n"},
         "[Costume]\nnickname = quintaine\nhead = a\nbody = b\n",
         {"Quintaine: head mod_h", "Quintaine: body mod_b"}},
        {"nothing known to be the editor's",
         "[Costume]\nnickname = bandit3\nhead = a\n",
         {},
         "[Costume]\nnickname = bandit3\nhead = b\n",
         {"bandit3: head a"}},
        {"the shipped file that Restore wrote",
         "[Costume]\nnickname = trent\nhead = shipped\n",
         {"[Costume]\nnickname = trent\nhead = saved\n",
          "[Costume]\nnickname = trent\nhead = shipped\n"},
         "[Costume]\nnickname = trent\nhead = b\n",
         {}},
        {"the second of two sections alike",
         "[Costume]\nhead = a\n[Costume]\nhead = mod\n",
         {"[Costume]\nhead = a\n[Costume]\nhead = a\n"},
         "[Costume]\nhead = a\n[Costume]\nhead = a\n",
         {"[Costume]: head mod"}},
        {"a part the new text keeps",
         "[Hands]\nhead = mod\n",
         {"[Hands]\nhead = a\n"},
         "[Hands]\nhead = mod\n",
         {}},
        {"a section the new text lacks", "[Extra]\nhead = mod\n", {""}, "", {}},
    };
    for (const ReplacedPartsCase& c : cases)
        EXPECT_EQ(PartsReplaced(c.before, c.editorsOwn, c.after), c.replaced) << c.name;
}

// Sections the player added, or a game's file that lost some, do not stand in the way.
TEST_F(SaveToGameCostumes, SavesWhenTheGamesFileKeepsEverySectionItHad)
{
    const std::string added = "[Costume]\r\nnickname = my_own\r\nhead = h\r\n";
    WriteBytes(EditorCostumes(), test::EditorCostumesText + added);
    // The game's file is down to one section, which the editor's file also has. The save therefore
    // removes nothing and brings back the lost sections.
    WriteBytes(GameCostumes(), "[Costume]\r\nnickname = npc\r\n");
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    view.events.clear();
    game.SaveToGameCostumes();
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_TRUE(view.events[0].starts_with("message Done: Trent Saved successfully!"))
        << view.events[0];
    // The player's own section stays last, as in the editor's file, and its plain header passes
    // through unchanged.
    EXPECT_EQ(ReadBytes(GameCostumes()),
              ReplacedOnce(GameCostumesText, "br_captain_head", "ge_male1_head") + added);
}

// A failed load leaves the previous character's parts (or none) in place: Save waits until
// each part it did not set is picked, or a load succeeds. A part without a picture is no
// failure: it loads, and Save writes the character's own parts.
TEST_F(SaveToGameCostumes, AfterAFailedLoadRefusesUntilThePartsAreChosen)
{
    // Sinclair's section without its head entry, for the load alone.
    const auto failedSinclair = [this](Editor& e) {
        WriteBytes(EditorCostumes(), ReplacedOnce(test::EditorCostumesText,
                                                  "[CostumeSinclair]\r\nhead = missing_head\r\n",
                                                  "[CostumeSinclair]\r\n"));
        EXPECT_THROW(e.SelectCharacter("Sinclair", "Female"), EditorError);
        WriteBytes(EditorCostumes(), test::EditorCostumesText);
    };
    const struct
    {
        const char* name;
        std::function<void(Editor&)> steps;
        std::string message; // the refusal, or the character saved
    } cases[] = {
        {"load failed at the head entry", failedSinclair,
         "Not saved: Sinclair's head and body did not load. Choose them with the Head and Body "
         "buttons, then save again."},
        {"head picked since",
         [&](Editor& e) {
             failedSinclair(e);
             e.SetHead("pl_female1_head");
         },
         "Not saved: Sinclair's body did not load. Choose a body with the Body button, then save "
         "again."},
        {"body picked since",
         [&](Editor& e) {
             failedSinclair(e);
             e.SetBody("ku_kym_body");
         },
         "Not saved: Sinclair's head did not load. Choose a head with the Head button, then save "
         "again."},
        {"both picked since",
         [&](Editor& e) {
             failedSinclair(e);
             e.SetHead("pl_female1_head");
             e.SetBody("ku_kym_body");
         },
         "Sinclair"},
        {"a later load succeeded",
         [&](Editor& e) {
             failedSinclair(e);
             e.SelectCharacter("Juni", "Female");
         },
         "Juni"},
        {"a head without its picture", [](Editor& e) { e.SelectCharacter("Sinclair", "Female"); },
         "Sinclair"},
        {"a body without its picture", [](Editor& e) { e.SelectCharacter("Tobias", "Male"); },
         "Tobias"},
        // Entering the saved-game mode keeps the shown parts on purpose.
        {"made current without a load",
         [](Editor& e) {
             e.SelectCharacter("Juni", "Female");
             e.MakeCharacterCurrent("Trent", "Male");
         },
         "Trent"},
    };
    SetAppPath("C:\\Games\\Nebulark");
    for (const auto& c : cases) {
        WriteBytes(EditorCostumes(), test::EditorCostumesText);
        WriteBytes(GameCostumes(), GameCostumesText);
        editor.Start();
        c.steps(editor);
        view.events.clear();
        game.SaveToGameCostumes();
        // A refusal's message, or the character saved (whichever backups it names).
        const bool saved = !c.message.starts_with("Not saved");
        for (std::string& event : view.events)
            event = event.substr(0, event.find(" (backup"));
        EXPECT_EQ(view.events,
                  std::vector<std::string>{saved ? SavedEvent(c.message) : "message " + c.message})
            << c.name;
        if (!saved) {
            EXPECT_EQ(ReadBytes(EditorCostumes()), test::EditorCostumesText) << c.name;
            EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText) << c.name;
        }
    }
}

TEST_F(SaveToGameCostumes, AStartWithoutTrentsCostumeSavesNoEmptyNicknames)
{
    SetAppPath("C:\\Games\\Nebulark");
    // The header stays and only its two values go. The check for missing character sections
    // therefore passes, and it is the check for unloaded parts that has to refuse.
    const std::string withoutTrentsParts =
        ReplacedOnce(test::EditorCostumesText,
                     "[CostumeTrent]\r\nhead = br_captain_head\r\nbody = pl_trent_body\r\n",
                     "[CostumeTrent]\r\n");
    WriteBytes(EditorCostumes(), withoutTrentsParts);
    // Start fails but leaves the editor usable, with Trent current and neither part set. The save
    // that follows must not write those empty values.
    EXPECT_THROW(editor.Start(), EditorError);
    view.events.clear();
    game.SaveToGameCostumes();
    EXPECT_EQ(view.events, std::vector<std::string>{
                               "message Not saved: Trent's head and body did not load. Choose them "
                               "with the Head and Body buttons, then save again."});
    EXPECT_EQ(ReadBytes(EditorCostumes()), withoutTrentsParts);
}

TEST_F(SaveToGameCostumes, AFolderInTheGameFilesPlaceFailsAndLeavesBothFiles)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    std::filesystem::remove(GameCostumes());
    std::filesystem::create_directory(GameCostumes());
    // A file inside keeps the folder from being empty, so a plain remove could not clear it away,
    // and the listing below can show that it was left alone.
    WriteBytes(GameCostumes() / "inside", "x");
    view.events.clear();

    // A failed write is thrown to the caller and not sent to the view as a message, which is why
    // the event list stays empty.
    EXPECT_EQ(ErrorOf([&] { game.SaveToGameCostumes(); }), "Cannot create file \"" +
                                                               PathText(GameCostumes()) + "\". " +
                                                               test::IsADirectoryText());
    EXPECT_EQ(view.events, std::vector<std::string>{});
    // The head picked above must not reach the editor's file when the game's file cannot be
    // written; otherwise the two would disagree.
    EXPECT_EQ(ReadBytes(EditorCostumes()), test::EditorCostumesText);
    EXPECT_EQ(FolderListing(GameCostumes()), "inside");
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
    // The lock file remains after a save, but no temporary file may be left beside it.
    EXPECT_EQ(FolderListing(program),
              "EditorCostumes.ini NebularkCharacterEditor.lock OriginalInis bodies heads "
              "mpnewcharacter.nb");
}

#ifndef _WIN32
// Run in a child process: a file size limit (which holds for root too) lets the editor's file
// through but stops the game's, half written. Exits 0 when the save failed as it should.
[[noreturn]] void SaveUnderFileSizeLimit(GameInstallation& game, std::uintmax_t limit)
{
    // By default, exceeding the limit raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write fails with "File too large" and the save can clean up.
    IgnoreFileSizeLimitSignal(); // as the editor's entry does
    // Sets the hard limit along with the soft one. An ordinary process cannot raise it again, so
    // this belongs in a child process and not in the test itself.
    const rlimit fileSize{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    try {
        game.SaveToGameCostumes();
    } catch (const EditorError& error) {
        const std::string text = error.what();
        // Exit code 0 means the expected error about the game's file, 2 some other EditorError,
        // and 1 below a save that went through. _Exit skips exit handlers and static destructors,
        // which belong to the parent's run.
        std::_Exit(text.find("costumes.ini\". File too large") != std::string::npos ? 0 : 2);
    }
    std::_Exit(1);
}

TEST_F(SaveToGameCostumes, AWriteFailingHalfWayLeavesBothFilesAsTheyWere)
{
    // Line breaks that rendering turns into CR LF make the game's file the larger one.
    std::string editorText = test::EditorCostumesText;
    editorText.erase(std::remove(editorText.begin(), editorText.end(), '\r'), editorText.end());
    for (int i = 0; i < 300; ++i)
        editorText += "; filler line\n";
    WriteBytes(EditorCostumes(), editorText);
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");

    EXPECT_EXIT(SaveUnderFileSizeLimit(game, editorText.size() + 100), testing::ExitedWithCode(0),
                "");
    EXPECT_EQ(ReadBytes(EditorCostumes()), editorText);
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
    // The backups kept on the way went with the save that failed: it changed nothing, so it
    // leaves nothing.
    EXPECT_EQ(test::FolderListingWithoutTimes(GameCostumes().parent_path()), "costumes.ini");
    EXPECT_EQ(FolderListing(program),
              "EditorCostumes.ini NebularkCharacterEditor.lock OriginalInis bodies heads "
              "mpnewcharacter.nb");
}

#else
// The game holds its costume file open: the save says the file is in use and leaves both files
// as they were.
TEST_F(SaveToGameCostumes, AGameFileHeldOpenLeavesBothFilesAsTheyWere)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    const HANDLE held = ::CreateFileW(GameCostumes().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const std::string error = ErrorOf([&] { game.SaveToGameCostumes(); });
    ::CloseHandle(held);

    EXPECT_NE(error.find("costumes.ini\". The file is in use by another program; Nebulark may "
                         "still be running. Close it and try again."),
              std::string::npos)
        << error;
    EXPECT_EQ(ReadBytes(EditorCostumes()), test::EditorCostumesText);
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
    // A save that changed nothing leaves nothing: no backup, no record of one.
    EXPECT_EQ(FolderListing(GameCostumes().parent_path()), "costumes.ini");
    EXPECT_EQ(FolderListing(program),
              "EditorCostumes.ini NebularkCharacterEditor.lock OriginalInis bodies heads "
              "mpnewcharacter.nb");
}
#endif

} // namespace
} // namespace nb
