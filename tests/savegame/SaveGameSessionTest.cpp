#include "savegame/SaveGameSession.h"

#include "core/EditorError.h"
#include "game/BackupRecord.h"
#include "game/Backups.h"
#include "platform/FileLock.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"
#include "support/StandInProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#ifdef _WIN32
#include "platform/SystemError.h"

#include <windows.h>
#endif

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::ErrorOf;
using test::FolderListing;
using test::MakeJpeg;
using test::ReadBytes;
using test::RecordingView;
using test::TempFolder;
using test::WriteBytes;

const std::string Note =
    "message Note: This will only affect Trent in a saved game file, To edit the others (And "
    "trent in multiplayer Use the save to characeters option Remember, you still need to press "
    "\"Save Trent\" when you've made all the changes you want.";
const std::string Cancelled = "message Error opening choosen file Or aborted by user.";
// A done message's first line, as the view records it; the file and backup follow.
const std::string Done = "message Done: Trent Saved successfully!";

// A plain saved game as the game writes it (LF line breaks, a [Player] section in the middle).
const std::string SavedText = "; Nebulark saved game\n"
                              "[Game]\nchapter = 4\nplace = Orbital dock\n\n"
                              "[Player]\nname = Trent\nhead = br_captain_head\n"
                              "body=pl_trent_body\nlevel = 12\n\n"
                              "[Inventory]\nslot1 = medkit\n";

std::string RunRealCodec(const std::string& command, const std::filesystem::path& from,
                         const std::filesystem::path& to)
{
    ProgramLaunch launch;
    launch.Program = NB_CODEC_PATH;
    launch.Arguments = {command, PathText(from), PathText(to)};
    const ProgramOutcome outcome = RunAndWait(launch, 10s, {});
    return outcome.ExitCode == 0 ? "" : outcome.Reason + " ";
}

// A program folder with the real codec and two pictures, a save folder whose name holds
// blanks, quotes and non-ASCII letters, and the editor with a saved-game session on them.
class SaveGameTest : public testing::Test
{
protected:
    SaveGameTest()
    {
        std::filesystem::copy_file(NB_CODEC_PATH, codec);
        std::filesystem::create_directory(program / "heads");
        std::filesystem::create_directory(program / "bodies");
        WriteBytes(program / "heads" / "ge_male1_head.jpg", MakeJpeg(13, 40));
        WriteBytes(program / "bodies" / "br_tobias_body.jpg", MakeJpeg(23, 40));
        WriteBytes(program / "EditorCostumes.ini",
                   "[CostumeTrent]\r\nhead = ge_male1_head\r\nbody = br_tobias_body\r\n"
                   "[CostumeTobias]\r\nhead = ge_male1_head\r\nbody = br_tobias_body\r\n");
        std::filesystem::create_directory(saveFolder);
        MakeSave(save, SavedText);
        view.nextSaveGameFile = PathText(save);
    }

    void MakeSave(const std::filesystem::path& file, const std::string& text)
    {
        WriteBytes(saves / "plain.ini", text);
        ASSERT_EQ(RunRealCodec("-e", saves / "plain.ini", file), "");
        std::filesystem::remove(saves / "plain.ini");
    }

    // Decodes the save by hand, as a user would check it.
    std::string DecodeByHand()
    {
        EXPECT_EQ(RunRealCodec("-d", save, saves / "check.ini"), "");
        const std::string text = ReadBytes(saves / "check.ini");
        std::filesystem::remove(saves / "check.ini");
        return text;
    }

    // Decodes the save's one dated backup by hand.
    std::string DecodeBackup()
    {
        const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
        EXPECT_EQ(backups.size(), 1u);
        if (backups.size() != 1)
            return "";
        EXPECT_EQ(RunRealCodec("-d", backups.front(), saves / "backup.ini"), "");
        const std::string text = ReadBytes(saves / "backup.ini");
        std::filesystem::remove(saves / "backup.ini");
        return text;
    }

    // The done message of a save into `save`: the file, and its newest backup.
    std::string DoneEvent() const
    {
        const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
        return Done + "\nWritten to " + PathText(save) + " (backup: " +
               (backups.empty() ? std::string("none") : PathText(backups.back().filename())) + ")";
    }

    // Enters the mode on the save and chooses Trent's new parts.
    void EnterAndChooseParts() { EnterAndChooseParts(session); }
    void EnterAndChooseParts(SaveGameSession& on)
    {
        on.EnterSaveGameMode();
        ASSERT_TRUE(on.DecodeReady());
        editor.SetHead("ge_male1_head");
        editor.SetBody("br_tobias_body");
    }

    // The text with {real} (the real codec), {codec}, {save}, {newer} (a newer save, as the
    // game would write it) and {decoded} (decompiled.ini) filled in.
    std::string Filled(std::string text) const
    {
        for (auto [from, to] : {std::pair<std::string, std::string>{"{real}", NB_CODEC_PATH},
                                {"{codec}", PathText(codec)},
                                {"{save}", PathText(save)},
                                {"{newer}", PathText(newer)},
                                {"{decoded}", PathText(program / "decompiled.ini")}}) {
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from))
                text.replace(at, from.size(), to);
        }
        return text;
    }

    // Puts a C++ stand-in in the real codec's place, taking the steps filled in.
    void InstallStandIn(const std::vector<std::string>& steps)
    {
        std::filesystem::remove(codec);
        std::vector<std::string> filled;
        for (const std::string& step : steps)
            filled.push_back(Filled(step));
        test::WriteStandIn(codec, filled);
    }

    TempFolder program;
    TempFolder saves;
    const std::filesystem::path codec = program / "nbcodec.exe";
#ifdef _WIN32
    // Windows allows no " in a name.
    const std::filesystem::path saveFolder =
        saves.Path() / std::filesystem::path(u8"My 'Saves' Spielstände");
#else
    const std::filesystem::path saveFolder = saves / "My \"Saves\" Spielstände";
#endif
    const std::filesystem::path save = saveFolder / std::filesystem::path(u8"Quick save ü.nb");
    const std::filesystem::path newer = saves / "newer.nb";
    RecordingView view;
    Editor editor{program.AsProgramFolder(), view};
    SaveGameSession session{editor, 1s};
};

// The save's own parts have no pictures here: they are shown as placeholders with nothing to
// say, and Save would write the save's own parts back.
TEST_F(SaveGameTest, EnteringForcesTrentAndTakesThePartsHeWearsInTheSave)
{
    editor.MakeCharacterCurrent("Juni", "Female");
    editor.SetHead("ge_male1_head");
    view.events.clear();

    session.EnterSaveGameMode();

    EXPECT_EQ(view.events, (std::vector<std::string>{"checks 01", "Save Trent", "character menu 0",
                                                     "ask save game file", Note, "busy 1", "busy 0",
                                                     "head placeholder br_captain_head",
                                                     "body placeholder pl_trent_body"}));
    const EditorState& state = editor.State();
    EXPECT_EQ(state.SaveMode, "SaveFile");
    EXPECT_EQ(state.CharacterName, "Trent");
    EXPECT_EQ(state.Gender, "Male");
    EXPECT_EQ(state.HeadValue, " br_captain_head");
    EXPECT_EQ(state.BodyValue, " pl_trent_body");
    EXPECT_EQ(session.ChosenSave(), PathText(save));
    EXPECT_TRUE(session.DecodeReady());
    EXPECT_EQ(ReadBytes(program / "decompiled.ini"), SavedText);
}

// Parts with pictures are shown as the save has them; a mod's part as a placeholder.
TEST_F(SaveGameTest, EnteringShowsTheSavesPartsThatHavePictures)
{
    WriteBytes(program / "heads" / "br_captain_head.jpg", MakeJpeg(17, 40));
    MakeSave(save, "[Player]\nhead = br_captain_head\nbody = mod_body\n");
    editor.SelectCharacter("Tobias", "Male");
    view.events.clear();

    session.EnterSaveGameMode();

    EXPECT_EQ(std::vector<std::string>(view.events.end() - 2, view.events.end()),
              (std::vector<std::string>{"head 17", "body placeholder mod_body"}));
    EXPECT_EQ(editor.State().HeadValue, " br_captain_head");
    EXPECT_EQ(editor.State().BodyValue, " mod_body");
}

// Tobias's parts on the screen do not go into the save's Trent: Save without a choice gives
// the save its own parts back, and adds only the accessory.
TEST_F(SaveGameTest, SaveWithoutAChoiceAfterTobiasChangesOnlyTheAccessory)
{
    editor.SelectCharacter("Tobias", "Male");
    session.EnterSaveGameMode();

    session.SaveToSaveGame();

    EXPECT_EQ(view.events.back(), DoneEvent());
    EXPECT_EQ(DecodeByHand(), "; Nebulark saved game\r\n"
                              "[Game]\r\nchapter = 4\r\nplace = Orbital dock\r\n\r\n"
                              "[Player]\r\nname = Trent\r\nhead = br_captain_head\r\n"
                              "body = pl_trent_body\r\nlevel = 12\r\n"
                              "accesory = prop_shades_05\r\n\r\n"
                              "[Inventory]\r\nslot1 = medkit\r\n");
}

TEST_F(SaveGameTest, SaveWritesThePlayerEntriesIntoTheChosenSave)
{
    EnterAndChooseParts();
    view.events.clear();

    session.SaveToSaveGame();

    const std::string edited = "; Nebulark saved game\r\n"
                               "[Game]\r\nchapter = 4\r\nplace = Orbital dock\r\n\r\n"
                               "[Player]\r\nname = Trent\r\nhead = ge_male1_head\r\n"
                               "body = br_tobias_body\r\nlevel = 12\r\n"
                               "accesory = prop_shades_05\r\n\r\n"
                               "[Inventory]\r\nslot1 = medkit\r\n";
    EXPECT_EQ(ReadBytes(program / "decompiled2.ini"), edited);
    EXPECT_EQ(DecodeByHand(), edited);
    EXPECT_EQ(view.events.back(), DoneEvent());
    // The save as it was before is kept beside it.
    EXPECT_EQ(test::FolderListingWithoutTimes(saveFolder),
              "Quick save ü.nb Quick save ü.nb.<time>.bak");
    EXPECT_EQ(DecodeBackup(), SavedText);
    // The backup says why it exists.
    const std::vector<RecordedCommand> record = ReadBackupRecord(program / "BackupCauses.txt");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].Cause, "before Save Trent into Quick save ü.nb");
    ASSERT_EQ(record[0].Files.size(), 1u);
    EXPECT_EQ(record[0].Files[0].Of, BackedUpFile::SavedGame);
    EXPECT_EQ(record[0].Files[0].Original, save);
    EXPECT_EQ(record[0].Files[0].Backup, test::DatedBackups(save).front());
    // A second save right away works on the new content.
    EXPECT_TRUE(session.DecodeReady());
}

TEST_F(SaveGameTest, SaveWithoutAPlayerSectionAddsOneAtTheEnd)
{
    MakeSave(save, "[Game]\r\nchapter = 1");
    EnterAndChooseParts();

    session.SaveToSaveGame();

    EXPECT_EQ(DecodeByHand(), "[Game]\r\nchapter = 1\r\n[Player]\r\nhead = ge_male1_head\r\n"
                              "body = br_tobias_body\r\naccesory = prop_shades_05\r\n");
    EXPECT_EQ(view.events.back(), DoneEvent());
}

TEST_F(SaveGameTest, CancellingGoesBackToCostumesModeWithTrent)
{
    editor.MakeCharacterCurrent("Juni", "Female");
    view.events.clear();
    view.nextSaveGameFile.reset();

    session.EnterSaveGameMode();

    EXPECT_EQ(view.events, (std::vector<std::string>{"checks 01", "Save Trent", "character menu 0",
                                                     "ask save game file", Cancelled,
                                                     "character menu 1", "checks 10"}));
    EXPECT_EQ(editor.State().SaveMode, "Costumes");
    EXPECT_EQ(editor.State().CharacterName, "Trent");
    EXPECT_EQ(editor.State().Gender, "Male");
    EXPECT_FALSE(std::filesystem::exists(program / "decompiled.ini"));
}

// Leaving loads Trent's costume again: the save's parts never drift into the costume file.
TEST_F(SaveGameTest, LeavingAfterASaveKeepsSaveTrentAndLoadsHisCostume)
{
    session.EnterSaveGameMode();
    session.SaveToSaveGame();
    view.events.clear();

    session.LeaveSaveGameMode();

    EXPECT_EQ(view.events,
              (std::vector<std::string>{"character menu 1", "checks 10", "head 13", "body 23"}));
    EXPECT_EQ(editor.State().SaveMode, "Costumes");
    EXPECT_EQ(editor.State().CharacterName, "Trent");
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
    EXPECT_EQ(editor.State().BodyValue, " br_tobias_body");
}

TEST_F(SaveGameTest, SaveRefusesWhenTheLastChosenSaveWasNotDecoded)
{
    EnterAndChooseParts();
    const std::filesystem::path other = saveFolder / "other.nb";
    WriteBytes(other, "not a saved game");
    view.nextSaveGameFile = PathText(other);
    EXPECT_NE(ErrorOf([&] { session.EnterSaveGameMode(); }), "");
    const std::string before = ReadBytes(save);
    view.events.clear();

    session.SaveToSaveGame();

    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "message Trent was not saved: the chosen saved game has not been "
                               "read successfully. Choose the saved game again with Options > "
                               "Save to a savegame."}));
    EXPECT_EQ(ReadBytes(save), before);
    EXPECT_EQ(ReadBytes(other), "not a saved game");
    EXPECT_FALSE(std::filesystem::exists(program / "decompiled2.ini"));
}

// The game may write the save while the editor has it chosen: Save keeps that progress.
TEST_F(SaveGameTest, SaveStartsFromWhatTheSaveHoldsNow)
{
    EnterAndChooseParts();
    MakeSave(save, "[Game]\nchapter = 9\n[Player]\nlevel = 40\nhead = br_captain_head\n");
    std::filesystem::remove(program / "decompiled.ini");

    session.SaveToSaveGame();

    EXPECT_EQ(DecodeByHand(), "[Game]\r\nchapter = 9\r\n[Player]\r\nlevel = 40\r\n"
                              "head = ge_male1_head\r\nbody = br_tobias_body\r\n"
                              "accesory = prop_shades_05\r\n");
    EXPECT_EQ(view.events.back(), DoneEvent());
}

TEST_F(SaveGameTest, SaveRefusesEmptyNicknames)
{
    MakeSave(save, "[Game]\nchapter = 1\n");
    session.EnterSaveGameMode(); // no costume loaded, none in the save: both values are empty
    editor.SetHead("ge_male1_head");
    const std::string before = ReadBytes(save);
    view.events.clear();

    session.SaveToSaveGame();

    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "message Trent was not saved: it has no head or no body to write. "
                               "Choose them with the Head and Body buttons, then save again."}));
    EXPECT_EQ(ReadBytes(save), before);
}

struct StandIn
{
    const char* name;
    std::optional<std::vector<std::string>> steps; // the stand-in's; nullopt: no codec at all
    std::string enterReason;
    std::string saveReason;
};

class CodecFailureTest : public SaveGameTest, public testing::WithParamInterface<StandIn>
{
protected:
    void InstallCodec()
    {
        if (GetParam().steps)
            InstallStandIn(*GetParam().steps);
        else
            std::filesystem::remove(codec);
    }
};

class CodecFailureAtSave : public CodecFailureTest
{
};
class CodecFailureOnEntering : public CodecFailureTest
{
};

TEST_P(CodecFailureAtSave, TheMessageSaysWhyAndTheSaveIsUntouched)
{
    EnterAndChooseParts();
    const std::string before = ReadBytes(save);
    InstallCodec();
    view.events.clear();

    const std::string error = ErrorOf([&] { session.SaveToSaveGame(); });

    EXPECT_EQ(error.rfind("Trent was not saved into \"" + PathText(save) +
                              "\": " + Filled(GetParam().saveReason),
                          0),
              0u)
        << error;
    EXPECT_EQ(ReadBytes(save), before);
    // A backup is kept only once the encode is under way, and holds the save as it was.
    const std::string listing = test::FolderListingWithoutTimes(saveFolder);
    EXPECT_TRUE(listing == "Quick save ü.nb" ||
                listing == "Quick save ü.nb Quick save ü.nb.<time>.bak")
        << listing;
    for (const std::filesystem::path& backup : test::DatedBackups(save))
        EXPECT_EQ(ReadBytes(backup), before);
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "busy 1"),
              std::count(view.events.begin(), view.events.end(), "busy 0"));
    EXPECT_TRUE(std::none_of(view.events.begin(), view.events.end(),
                             [](const std::string& e) { return e.starts_with(Done); }));
}

TEST_P(CodecFailureOnEntering, TheMessageSaysWhyAndSaveThenRefuses)
{
    InstallCodec();
    const std::string before = ReadBytes(save);

    const std::string error = ErrorOf([&] { session.EnterSaveGameMode(); });

    EXPECT_EQ(error.rfind("The saved game \"" + PathText(save) +
                              "\" could not be read: " + Filled(GetParam().enterReason),
                          0),
              0u)
        << error;
    EXPECT_EQ(editor.State().SaveMode, "SaveFile");
    EXPECT_FALSE(session.DecodeReady());
    session.SaveToSaveGame();
    EXPECT_EQ(view.events.back().rfind("message Trent was not saved: ", 0), 0u);
    EXPECT_EQ(ReadBytes(save), before);
}

// The system's words for a program file that is not there.
std::string MissingFileText()
{
#ifdef _WIN32
    return SystemErrorText(std::error_code(ERROR_FILE_NOT_FOUND, std::system_category()));
#else
    return "No such file or directory";
#endif
}

// Stand-ins that fail both on entering and at Save.
std::vector<StandIn> FailingStandIns()
{
    return {
        StandIn{"Fails", std::vector<std::string>{"stderr nbcodec: disk on fire", "exit 3"},
                "nbcodec.exe failed: nbcodec: disk on fire.",
                "nbcodec.exe failed: nbcodec: disk on fire."},
        StandIn{"Hangs", std::vector<std::string>{"sleep 30000"},
                "nbcodec.exe did not finish within 1 second and was stopped.",
                "nbcodec.exe did not finish within 1 second and was stopped."},
        StandIn{"Missing", std::nullopt,
                "nbcodec.exe could not be started (\"{codec}\": " + MissingFileText() + ").",
                "nbcodec.exe could not be started (\"{codec}\": " + MissingFileText() + ")."},
        StandIn{"WritesNothing", std::vector<std::string>{"exit 0"},
                "nbcodec.exe wrote no decoded text.", "nbcodec.exe wrote no decoded text."},
    };
}

// With the stand-in that decodes like the real codec but encodes nothing, only Save fails.
std::vector<StandIn> StandInsFailingAtSave()
{
    std::vector<StandIn> standIns = FailingStandIns();
    standIns.push_back({"EncodesNothing", std::vector<std::string>{"forward-if -d {real}"}, "",
                        "it reads back other than written (the entry \"head\" of [Player] reads "
                        "\"br_captain_head\" instead of \"ge_male1_head\"). It was put back as "
                        "it was."});
    // Encodes, but not what it was given: the save is put back as it was.
    standIns.push_back(
        {"WritesAnotherHead",
         std::vector<std::string>{"replace-if -e 2 ge_male1_head br_captain_head", "run {real}"},
         "",
         "it reads back other than written (the entry \"head\" of [Player] reads "
         "\"br_captain_head\" instead of \"ge_male1_head\"). It was put back as it was."});
    standIns.push_back(
        {"LosesAnEntry", std::vector<std::string>{"drop-lines-if -e 2 slot1", "run {real}"}, "",
         "it reads back other than written (the entry \"slot1\" of [Inventory] is missing). It "
         "was put back as it was."});
    return standIns;
}

std::string StandInName(const testing::TestParamInfo<StandIn>& testCase)
{
    return testCase.param.name;
}

INSTANTIATE_TEST_SUITE_P(StandIns, CodecFailureAtSave, testing::ValuesIn(StandInsFailingAtSave()),
                         StandInName);
INSTANTIATE_TEST_SUITE_P(StandIns, CodecFailureOnEntering, testing::ValuesIn(FailingStandIns()),
                         StandInName);

struct HostileCodec
{
    const char* name;
    std::vector<std::string> steps; // filled in by SaveGameTest::Filled
    std::string reason;             // what the message says after the save's name
    // How long the codec may take: enough for 64 MiB under Wine, unless it is to run out.
    std::chrono::milliseconds bound = 30s;
};

class HostileCodecAtSave : public SaveGameTest, public testing::WithParamInterface<HostileCodec>
{
};

// Whatever the codec does to the save and to the files it is given, a save that does not read
// back as the editor meant to write it is put back as it was, and the message says so.
TEST_P(HostileCodecAtSave, PutsTheSaveBackAndSaysWhy)
{
    SaveGameSession bounded{editor, GetParam().bound};
    EnterAndChooseParts(bounded);
    const std::string before = ReadBytes(save);
    InstallStandIn(GetParam().steps);
    view.events.clear();

    const std::string error = ErrorOf([&] { bounded.SaveToSaveGame(); });

    EXPECT_EQ(error, "Trent was not saved into \"" + PathText(save) +
                         "\": " + Filled(GetParam().reason) + " It was put back as it was.");
    EXPECT_EQ(ReadBytes(save), before);
    const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups.front()), before);
    EXPECT_TRUE(std::none_of(view.events.begin(), view.events.end(),
                             [](const std::string& e) { return e.starts_with(Done); }));
    // The bytes put back decode as before: Save may be pressed again.
    EXPECT_TRUE(bounded.DecodeReady());
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, HostileCodecAtSave,
    testing::Values(
        HostileCodec{
            "WritesHalfTheSaveThenFails",
            {"forward-if -d {real}", "write-if -e 3 NBSAVE", "stderr nbcodec: disk full", "exit 1"},
            "nbcodec.exe failed: nbcodec: disk full."},
        HostileCodec{"WritesHalfTheSaveThenHangs",
                     {"forward-if -d {real}", "write-if -e 3 NBSAVE", "sleep 30000"},
                     "nbcodec.exe did not finish within 1 second and was stopped.",
                     1s},
        // The editor's own copy of the edit is no witness: it is the codec's input.
        HostileCodec{"EditsTheTextItEncodesInPlace",
                     {"replace-in-place-if -e 2 medkit rocket", "run {real}"},
                     "it reads back other than written (the entry \"slot1\" of [Inventory] "
                     "reads \"rocket\" instead of \"medkit\")."},
        // The third start is the read-back's decode.
        HostileCodec{"ReadsBackMoreThanTheEditorReads",
                     {"run {real}", "if-start 3", "pad-if -d 3 67108865"},
                     "it cannot be read back: Cannot open file \"{decoded}\". It is larger than "
                     "64 MiB."}),
    [](const testing::TestParamInfo<HostileCodec>& testCase) { return testCase.param.name; });

struct GameWrite
{
    const char* name;
    std::vector<std::string> steps; // a stand-in codec that plays the game writing {newer}
    std::string reason;             // what the message says after the save's name
    // The backups before the second Save: none, or the save as it was before the first.
    bool backupOfTheFirst;
};

class GameWritesTheSaveMeanwhile : public SaveGameTest,
                                   public testing::WithParamInterface<GameWrite>
{
};

const std::string WroteMeanwhile = "the game wrote it meanwhile, so it was left as the game wrote "
                                   "it. Press Save Trent again to write into what it holds now.";
const std::string ChangedWhileReadBack =
    "it changed while it was read back (the game may have saved meanwhile), so it was left as it "
    "is now. Its backup from before the edit is \"{backup}\".";

// The game saves while Save Trent runs: the edit of the older text must not replace the newer
// progress, nor the backup lose it. The save is left as the game wrote it; saving again writes
// into the new save.
TEST_P(GameWritesTheSaveMeanwhile, TheNewProgressStaysAndSavingAgainWritesIntoIt)
{
    EnterAndChooseParts();
    const std::string before = ReadBytes(save);
    MakeSave(newer, "[Game]\nchapter = 9\n[Player]\nlevel = 40\nhead = br_captain_head\n");
    InstallStandIn(GetParam().steps);

    const std::string error = ErrorOf([&] { session.SaveToSaveGame(); });

    std::vector<std::filesystem::path> backups = test::DatedBackups(save);
    ASSERT_EQ(backups.size(), GetParam().backupOfTheFirst ? 1u : 0u);
    std::string reason = GetParam().reason;
    if (GetParam().backupOfTheFirst) {
        EXPECT_EQ(ReadBytes(backups.front()), before);
        reason.replace(reason.find("{backup}"), 8, PathText(backups.front()));
    }
    EXPECT_EQ(error, "Trent was not saved into \"" + PathText(save) + "\": " + reason);
    EXPECT_EQ(ReadBytes(save), ReadBytes(newer));

    view.events.clear();
    session.SaveToSaveGame();

    EXPECT_EQ(view.events.back(), DoneEvent());
    EXPECT_EQ(DecodeByHand(), "[Game]\r\nchapter = 9\r\n[Player]\r\nlevel = 40\r\n"
                              "head = ge_male1_head\r\nbody = br_tobias_body\r\n"
                              "accesory = prop_shades_05\r\n");
    backups = test::DatedBackups(save);
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ(ReadBytes(backups.back()), ReadBytes(newer));
}

// The codec's first start is the fresh decode, the second the encode, the third the read-back.
// (A write while the codec itself replaces the save cannot be told from the codec's own.)
INSTANTIATE_TEST_SUITE_P(
    Moments, GameWritesTheSaveMeanwhile,
    testing::Values(GameWrite{"RightAfterTheFreshDecode",
                              {"run {real}", "if-start 1", "copy {newer}|{save}"},
                              WroteMeanwhile,
                              false},
                    GameWrite{"WhileTheEditIsReadBack",
                              {"if-start 3", "copy {newer}|{save}", "run {real}"},
                              ChangedWhileReadBack,
                              true}),
    [](const testing::TestParamInfo<GameWrite>& testCase) { return testCase.param.name; });

TEST_F(SaveGameTest, AHungCodecLetsTheWindowPaintWhileItWaits)
{
    InstallStandIn({"sleep 30000"});
    EXPECT_NE(ErrorOf([&] { session.EnterSaveGameMode(); }), "");
    EXPECT_GT(view.whileBusyCalls, 5);
    EXPECT_EQ(view.events.back(), "busy 0");
}

// The codec may give the same text back with other line breaks: what counts is that the
// entries written read back, not the bytes.
TEST_F(SaveGameTest, ACodecThatAnswersWithLfLineBreaksStillSaves)
{
    EnterAndChooseParts();
    const std::string before = ReadBytes(save);
    InstallStandIn({"run {real}", "strip-cr-if -d 3"});
    view.events.clear();

    session.SaveToSaveGame();

    EXPECT_EQ(view.events.back(), DoneEvent());
    EXPECT_EQ(ReadBytes(program / "decompiled.ini").find('\r'), std::string::npos);
    EXPECT_EQ(DecodeByHand(), ReadBytes(program / "decompiled2.ini"));
    const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups.front()), before);
}

// No backup, no encode: a save whose backup cannot be written is left as it is.
TEST_F(SaveGameTest, ASaveWhoseBackupCannotBeWrittenIsNotTouched)
{
    // Long enough that the dated backup's name is longer than a file name may be.
    const std::filesystem::path longSave = saveFolder / (std::string(236, 's') + ".nb");
    std::filesystem::rename(save, longSave);
    view.nextSaveGameFile = PathText(longSave);
    EnterAndChooseParts();
    const std::string before = ReadBytes(longSave);

    const std::string error = ErrorOf([&] { session.SaveToSaveGame(); });

    EXPECT_NE(error.find("Cannot create the backup \"" + PathText(longSave) + "."),
              std::string::npos)
        << error;
    // The system's own reason for a name that long ("File name too long" on Linux).
    std::filesystem::path tooLong = longSave;
    tooLong += ".20000101-000000.bak";
    EXPECT_NE(error.find("so it was not changed. " + test::OpenFailureText(tooLong)),
              std::string::npos)
        << error;
    EXPECT_EQ(ReadBytes(longSave), before);
    EXPECT_EQ(FolderListing(saveFolder), longSave.filename().string());
    EXPECT_FALSE(view.events.back().starts_with(Done));
}

TEST_F(SaveGameTest, AReadOnlySaveIsRefusedAndLeftAsItIs)
{
    EnterAndChooseParts();
    const std::string before = ReadBytes(save);
    std::filesystem::permissions(save, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);

    const std::string error = ErrorOf([&] { session.SaveToSaveGame(); });

    EXPECT_EQ(error, "Trent was not saved into \"" + save.string() +
                         "\": the file is read-only, so it was left as it is. Make it writable "
                         "to let the editor change it.");
    EXPECT_EQ(ReadBytes(save), before);
    EXPECT_EQ(FolderListing(saveFolder), "Quick save ü.nb");
    // Windows removes no read-only file, so the temporary folder could not go.
    std::filesystem::permissions(save, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// As many backups of the save as are kept, whose names carry later times, do not outrank the one
// Save Trent has just written: the message names it, and it holds the save as it was.
TEST_F(SaveGameTest, LaterBackupsDoNotPushTheNewOneOut)
{
    const std::string before = ReadBytes(save);
    char stamp[32];
    for (std::size_t i = 0; i < DatedBackupsKept; ++i) {
        std::snprintf(stamp, sizeof stamp, ".20991231-0000%02zu.bak", i);
        std::filesystem::path later = save;
        WriteBytes(later += stamp, "later");
    }
    EnterAndChooseParts();

    session.SaveToSaveGame();

    const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
    ASSERT_EQ(backups.size(), DatedBackupsKept);
    std::snprintf(stamp, sizeof stamp, ".20991231-0000%02zu-2.bak", DatedBackupsKept - 1);
    EXPECT_EQ(PathText(backups.back().filename()), PathText(save.filename()) + stamp);
    EXPECT_EQ(ReadBytes(backups.back()), before);
    EXPECT_EQ(view.events.back(), DoneEvent());
}

#ifndef _WIN32
// The backup of a private save is as private: 0600 gives 0600.
TEST_F(SaveGameTest, TheBackupKeepsTheSavesPermissions)
{
    std::filesystem::permissions(save, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    EnterAndChooseParts();

    session.SaveToSaveGame();

    const std::vector<std::filesystem::path> backups = test::DatedBackups(save);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(std::filesystem::status(backups.front()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A save that is a link: to a file outside its folder it is refused, naming where it leads, and
// neither that file nor the folder changes; to a file in its folder it is saved as before.
struct LinkedSaveCase
{
    const char* name;
    bool outside;
};

class LinkedSave : public SaveGameTest, public testing::WithParamInterface<LinkedSaveCase>
{
};

TEST_P(LinkedSave, IsRefusedOnlyWhenItLeadsOutOfItsFolder)
{
    const std::filesystem::path target =
        GetParam().outside ? saves / "private.nb" : saveFolder / "Real save.nb";
    MakeSave(target, SavedText);
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    const std::filesystem::path link = saveFolder / "Quicksave 1.nb";
    std::filesystem::create_symlink(target, link);
    view.nextSaveGameFile = PathText(link);
    EnterAndChooseParts();
    const std::string before = ReadBytes(target);
    const std::string listing = FolderListing(saveFolder);

    const std::string error = ErrorOf([&] { session.SaveToSaveGame(); });

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (GetParam().outside) {
        EXPECT_EQ(error, "Trent was not saved into \"" + PathText(link) + "\": \"" +
                             PathText(link) + "\" is a link to \"" + PathText(target) +
                             "\", outside the saved game's folder \"" + PathText(saveFolder) +
                             "\". The editor writes no file through such a link, so it was left "
                             "as it is; put the file itself in the link's place to let the "
                             "editor change it.");
        EXPECT_EQ(ReadBytes(target), before);
        EXPECT_EQ(FolderListing(saveFolder), listing);
    } else {
        EXPECT_EQ(error, "");
        EXPECT_NE(ReadBytes(target), before);
        const std::vector<std::filesystem::path> backups = test::DatedBackups(link);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(ReadBytes(backups.front()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedSave,
                         testing::Values(LinkedSaveCase{"Outside", true},
                                         LinkedSaveCase{"Inside", false}),
                         [](const testing::TestParamInfo<LinkedSaveCase>& param) {
                             return param.param.name;
                         });

// A working file that is a link out of the working folder is neither read nor written through.
TEST_F(SaveGameTest, AWorkingFileThatLinksOutIsRefused)
{
    EnterAndChooseParts();
    const std::filesystem::path outside = saves / "notes.txt";
    WriteBytes(outside, "my notes\n");
    std::filesystem::create_symlink(outside, program / "decompiled2.ini");
    const std::string before = ReadBytes(save);

    EXPECT_EQ(ErrorOf([&] { session.SaveToSaveGame(); }),
              "\"" + PathText(program / "decompiled2.ini") + "\" is a link to \"" +
                  PathText(outside) + "\", outside the editor's working folder \"" +
                  PathText(program.Path()) +
                  "\". The editor writes no file through such a link, so it was left as it is; "
                  "put the file itself in the link's place to let the editor change it.");
    EXPECT_EQ(ReadBytes(outside), "my notes\n");
    EXPECT_EQ(ReadBytes(save), before);
}
#endif

class EditorsOwnFileAsTheSave : public SaveGameTest, public testing::WithParamInterface<const char*>
{
};

// Choosing one of the editor's own files as the save would delete or change it: it is refused,
// and the editor goes back to costumes mode as after a cancel.
TEST_P(EditorsOwnFileAsTheSave, IsRefusedAndLeftAsItIs)
{
    for (const char* name : {"decompiled.ini", "decompiled2.ini", "EditorCostumes.ini",
                             "NebularkCharacterEditor.lock", "backupdecoded.ini"})
        WriteBytes(program / name, std::string("keep ") + name);
    const std::filesystem::path chosen = program / GetParam();
    const std::string before = ReadBytes(chosen);
#ifdef _WIN32
    // Wine makes no symbolic links: reached through a hard link in the saves folder, or named
    // in another spelling (case, separators), as a file dialog may give it.
    std::filesystem::create_hard_link(chosen, saveFolder / "link.nb");
    std::u8string otherSpelling = chosen.generic_u8string();
    std::transform(otherSpelling.begin(), otherSpelling.end(), otherSpelling.begin(),
                   [](char8_t c) { return c >= u8'a' && c <= u8'z' ? char8_t(c - 32) : c; });
    const std::filesystem::path paths[] = {chosen, saveFolder / "link.nb",
                                           std::filesystem::path(otherSpelling)};
#else
    // Reached through a link in the saves folder, as a file dialog may give it.
    std::filesystem::create_symlink(chosen, saveFolder / "link.nb");
    const std::filesystem::path paths[] = {chosen, saveFolder / "link.nb"};
#endif
    for (const std::filesystem::path& path : paths) {
        SCOPED_TRACE(PathText(path));
        view.nextSaveGameFile = PathText(path);
        view.events.clear();

        session.EnterSaveGameMode();

        EXPECT_EQ(view.events,
                  (std::vector<std::string>{
                      "checks 01", "Save Trent", "character menu 0", "ask save game file",
                      "message \"" + PathText(path) + "\" is the editor's own file " + GetParam() +
                          ", not a saved game, so it was not opened. Choose a saved "
                          "game of Nebulark (.nb) with Options > Save to a savegame.",
                      "character menu 1", "checks 10"}));
        EXPECT_EQ(editor.State().SaveMode, "Costumes");
        EXPECT_FALSE(session.DecodeReady());
        EXPECT_EQ(ReadBytes(chosen), before);
        EXPECT_EQ(ReadBytes(program / "decompiled.ini"), "keep decompiled.ini");
    }
}

INSTANTIATE_TEST_SUITE_P(WorkingFiles, EditorsOwnFileAsTheSave,
                         testing::Values("decompiled.ini", "decompiled2.ini", "EditorCostumes.ini",
                                         "NebularkCharacterEditor.lock", "backupdecoded.ini"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '.');
                             return name;
                         });

// An installed editor keeps its working files in a folder of the user's own: those are refused
// as well.
TEST_F(SaveGameTest, AWorkingFileInAFolderOfItsOwnIsRefusedToo)
{
    TempFolder working;
    Editor installed{program.AsProgramFolder(), view, working.Path()};
    SaveGameSession installedSession{installed, 1s};
    WriteBytes(working / "decompiled.ini", "keep");
    view.nextSaveGameFile = PathText(working / "decompiled.ini");
    view.events.clear();

    installedSession.EnterSaveGameMode();

    ASSERT_GE(view.events.size(), 5u);
    EXPECT_EQ(view.events[4], "message \"" + PathText(working / "decompiled.ini") +
                                  "\" is the editor's own file decompiled.ini, not a saved game, "
                                  "so it was not opened. Choose a saved game of Nebulark (.nb) "
                                  "with Options > Save to a savegame.");
    EXPECT_EQ(ReadBytes(working / "decompiled.ini"), "keep");
}

// While another editor holds the lock, neither the decode on entering nor Save touches a file.
TEST_F(SaveGameTest, WhileAnotherEditorIsBusyTheStepsSaySoAndChangeNothing)
{
    const std::string busy = "Another Nebulark Character Editor is busy with the costume files "
                             "or a saved game. Nothing was changed; try again when it has "
                             "finished.";
    EnterAndChooseParts();
    editor.SetLockPatience(100ms);
    const std::string before = ReadBytes(save);
    std::optional<FileLock> other =
        FileLock::TryAcquire(program / "NebularkCharacterEditor.lock", 0ms, {});
    ASSERT_TRUE(other);

    EXPECT_EQ(ErrorOf([&] { session.SaveToSaveGame(); }), busy);
    EXPECT_EQ(ReadBytes(save), before);
    EXPECT_FALSE(std::filesystem::exists(program / "decompiled2.ini"));
    EXPECT_EQ(ErrorOf([&] { session.EnterSaveGameMode(); }), busy);
    EXPECT_EQ(ReadBytes(program / "decompiled.ini"), SavedText);
    EXPECT_EQ(FolderListing(saveFolder), "Quick save ü.nb");

    other.reset();
    EXPECT_EQ(ErrorOf([&] { session.EnterSaveGameMode(); }), "");
    EXPECT_EQ(ErrorOf([&] { session.SaveToSaveGame(); }), "");
    EXPECT_EQ(view.events.back(), DoneEvent());
}

} // namespace
} // namespace nb
