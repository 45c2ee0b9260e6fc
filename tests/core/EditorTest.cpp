#include "core/Editor.h"

#include "core/CharacterTable.h"
#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace nb {
namespace {

using test::ErrorOf;
using test::MakeJpeg;
using test::RecordingView;
using test::TempFolder;
using test::WriteBytes;

// A program folder with an editor costume file and a picture for each nickname in it. The
// pictures' widths tell them apart in the recorded events.
class EditorTest : public testing::Test
{
protected:
    EditorTest()
    {
        std::filesystem::create_directory(folder / "heads");
        std::filesystem::create_directory(folder / "bodies");
        WriteBytes(folder / "EditorCostumes.ini",
                   "; story characters\r\n"
                   "[Costume]\r\nnickname = npc\r\nhead = npc_head\r\nbody = npc_body\r\n\r\n"
                   "[CostumeTrent]\r\nnickname = trent\r\nhead = br_captain_head\r\n"
                   "body = pl_trent_body\r\n\r\n"
                   "[CostumeJuni]\r\nhead = juni_starfall_mod_head\r\nbody =ku_kym_body\r\n\r\n"
                   "[CostumeQuintaine]\r\n  HEAD  =  ge_male1_head  \r\nbody = br_tobias_body\r\n"
                   "[CostumeSinclair]\r\nhead = missing_head\r\nbody = ku_kym_body\r\n"
                   "[CostumeTobias]\r\nhead = missing_head\r\nbody = damaged_body\r\n");
        AddPicture("heads", "br_captain_head", 11);
        AddPicture("heads", "pl_female1_head", 12);
        AddPicture("heads", "ge_male1_head", 13);
        AddPicture("bodies", "pl_trent_body", 21);
        AddPicture("bodies", "ku_kym_body", 22);
        AddPicture("bodies", "br_tobias_body", 23);
        WriteBytes(folder / "bodies" / "damaged_body.jpg", MakeJpeg(24, 40).substr(0, 300));
        // What the catalogues offer: every part here but the mod's.
        editor.SetOfferedParts(
            [](PartKind, std::string_view nickname) { return !nickname.starts_with("juni_"); });
    }

    std::string Missing(const std::string& subfolder, const std::string& nickname) const
    {
        const auto file = folder / subfolder / (nickname + ".jpg");
        return "Cannot open file \"" + PathText(file) + "\". " + test::OpenFailureText(file);
    }

    void AddPicture(const std::string& subfolder, const std::string& nickname, int width)
    {
        WriteBytes(folder / subfolder / (nickname + ".jpg"), MakeJpeg(width, 40));
    }

    TempFolder folder;
    RecordingView view;
    Editor editor{folder.AsProgramFolder(), view};
};

TEST_F(EditorTest, FreshStartShowsTrent)
{
    editor.Start();
    const EditorState& state = editor.State();
    EXPECT_EQ(state.CharacterName, "Trent");
    EXPECT_EQ(state.Gender, "Male");
    EXPECT_EQ(state.SaveMode, "Costumes");
    EXPECT_EQ(state.HeadValue, " br_captain_head");
    EXPECT_EQ(state.BodyValue, " pl_trent_body");
    EXPECT_EQ(state.ProgramFolder, folder.AsProgramFolder());
    EXPECT_EQ(state.GameFolder, "");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Trent", "head 11", "body 21"}));
}

TEST_F(EditorTest, ProgramFolderGetsItsTrailingSeparator)
{
    Editor withoutSeparator(folder.Path().string(), view);
    EXPECT_EQ(withoutSeparator.State().ProgramFolder, folder.AsProgramFolder());
    withoutSeparator.Start();
    EXPECT_EQ(withoutSeparator.State().HeadValue, " br_captain_head");
}

TEST_F(EditorTest, EveryMenuCharacterSelectsItsKeyAndGender)
{
    for (const Character& character : CharacterTable) {
        view.events.clear();
        ErrorOf([&] { editor.SelectCharacter(character.Key, character.Gender); });
        EXPECT_EQ(editor.State().CharacterName, character.Key);
        EXPECT_EQ(editor.State().Gender, character.Gender);
        ASSERT_FALSE(view.events.empty());
        EXPECT_EQ(view.events.front(), "Save " + std::string(character.Key));
    }
    EXPECT_EQ(CharacterTable[3].MenuCaption, "Quintane");
    EXPECT_EQ(CharacterTable[3].Key, "Quintaine");
}

TEST_F(EditorTest, QuintaneLoadsTheQuintaineSectionWhateverItsSpacing)
{
    editor.SelectCharacter("Quintaine", "Male");
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
    EXPECT_EQ(editor.State().BodyValue, " br_tobias_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Quintaine", "head 13", "body 23"}));
}

// A mod's head is a part like any other: it is loaded, held and shown as a placeholder, and
// nothing is said about it.
TEST_F(EditorTest, JuniWithAModsHeadLoadsItAsAPlaceholderWithoutAMessage)
{
    editor.Start();
    view.events.clear();
    editor.SelectCharacter("Juni", "Female");
    EXPECT_EQ(editor.State().Gender, "Female");
    EXPECT_EQ(editor.State().HeadValue, " juni_starfall_mod_head");
    EXPECT_EQ(editor.State().BodyValue, " ku_kym_body");
    EXPECT_TRUE(editor.IsHeadSet());
    EXPECT_TRUE(editor.IsBodySet());
    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "Save Juni", "head placeholder juni_starfall_mod_head", "body 22"}));
}

// The editor's own pictures missing or damaged: the character loads all the same, with its own
// parts, and one message names each picture, once for the editor's life.
TEST_F(EditorTest, CataloguePartsWithoutTheirPicturesLoadAndAreSaidOnce)
{
    const std::string said = "message One of the editor's own pictures is missing or damaged, so "
                             "its part is shown by name; Save keeps the part as it is. Installing "
                             "the editor again puts its pictures back.\n";
    const struct
    {
        const char* key;
        std::string head;
        std::string body;
        std::vector<std::string> shown;
        std::string message; // how the one message begins; "": none
    } cases[] = {
        {"Sinclair",
         "missing_head",
         "ku_kym_body",
         {"head placeholder missing_head", "body 22"},
         said + "Sinclair's head \"missing_head\": " + Missing("heads", "missing_head")},
        // The head's picture was named already; the damaged body is new.
        {"Tobias",
         "missing_head",
         "damaged_body",
         {"head placeholder missing_head", "body placeholder damaged_body"},
         said + "Tobias's body \"damaged_body\": \"" +
             PathText(folder / "bodies" / "damaged_body.jpg") + "\" is not a usable JPEG picture"},
        {"Sinclair",
         "missing_head",
         "ku_kym_body",
         {"head placeholder missing_head", "body 22"},
         ""},
    };
    editor.Start();
    for (const auto& c : cases) {
        view.events.clear();
        editor.SelectCharacter(c.key, "Male");
        EXPECT_EQ(editor.State().HeadValue, " " + c.head) << c.key;
        EXPECT_EQ(editor.State().BodyValue, " " + c.body) << c.key;
        EXPECT_TRUE(editor.IsHeadSet() && editor.IsBodySet()) << c.key;
        std::vector<std::string> expected{"Save " + std::string(c.key)};
        expected.insert(expected.end(), c.shown.begin(), c.shown.end());
        if (!c.message.empty()) {
            ASSERT_EQ(view.events.size(), expected.size() + 1) << c.key;
            EXPECT_TRUE(view.events.back().starts_with(c.message)) << view.events.back();
            view.events.pop_back();
        }
        EXPECT_EQ(view.events, expected) << c.key;
    }
}

TEST_F(EditorTest, TwoMissingPicturesOfOneLoadAreOneMessage)
{
    WriteBytes(folder / "EditorCostumes.ini",
               "[CostumeTrent]\r\nhead = missing_head\r\nbody = missing_body\r\n");
    editor.Start();
    EXPECT_EQ(view.events,
              (std::vector<std::string>{
                  "Save Trent", "head placeholder missing_head", "body placeholder missing_body",
                  "message Some of the editor's own pictures are missing or damaged, so their "
                  "parts are shown by name; Save keeps the parts as they are. Installing the "
                  "editor again puts its pictures back.\nTrent's head \"missing_head\": " +
                      Missing("heads", "missing_head") +
                      "\nTrent's body \"missing_body\": " + Missing("bodies", "missing_body")}));
    EXPECT_EQ(editor.State().HeadValue, " missing_head");
    EXPECT_EQ(editor.State().BodyValue, " missing_body");
}

// A part the costume file lacks is named as such, at the point where its picture would have
// been loaded: no head changes nothing, no body has already set BodyValue.
TEST_F(EditorTest, MissingSectionSaysTheCostumeFileHasNoHead)
{
    editor.Start();
    view.events.clear();
    const std::string error = ErrorOf([&] { editor.SelectCharacter("Orillion", "Male"); });
    EXPECT_EQ(error, "The costume file \"" + (folder / "EditorCostumes.ini").string() +
                         "\" has no head for Orillion: its section [CostumeOrillion] holds no "
                         "\"head\" entry.");
    EXPECT_EQ(editor.State().CharacterName, "Orillion");
    EXPECT_EQ(editor.State().HeadValue, " br_captain_head");
    EXPECT_FALSE(editor.IsHeadSet());
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Orillion"}));
}

TEST_F(EditorTest, MissingBodyEntrySaysTheCostumeFileHasNoBody)
{
    WriteBytes(folder / "EditorCostumes.ini", "[CostumeKing]\r\nhead = ge_male1_head\r\n");
    const std::string error = ErrorOf([&] { editor.SelectCharacter("King", "Male"); });
    EXPECT_EQ(error, "The costume file \"" + (folder / "EditorCostumes.ini").string() +
                         "\" has no body for King: its section [CostumeKing] holds no "
                         "\"body\" entry.");
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
    EXPECT_EQ(editor.State().BodyValue, " ");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save King", "head 13"}));
}

TEST_F(EditorTest, StartWithoutTheCostumeFileSaysItIsMissingAndKeepsStartValues)
{
    std::filesystem::remove(folder / "EditorCostumes.ini");
    const std::string error = ErrorOf([&] { editor.Start(); });
    EXPECT_EQ(error, "The costume file \"" + (folder / "EditorCostumes.ini").string() +
                         "\" is missing, so it has no head for Trent. File > Restore Original "
                         "costumes puts the shipped one back.");
    EXPECT_EQ(editor.State().CharacterName, "Trent");
    EXPECT_EQ(editor.State().HeadValue, "");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Trent"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "EditorCostumes.ini")); // reads create nothing
}

TEST_F(EditorTest, SetHeadAndSetBodySetTheValueBeforeThePreview)
{
    editor.SetHead("ge_male1_head");
    editor.SetBody("ku_kym_body");
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
    EXPECT_EQ(editor.State().BodyValue, " ku_kym_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"head 13", "body 22"}));

    view.events.clear();
    editor.SetHead("juni_starfall_mod_head");
    EXPECT_EQ(editor.State().HeadValue, " juni_starfall_mod_head");
    EXPECT_EQ(view.events, (std::vector<std::string>{"head placeholder juni_starfall_mod_head"}));
}

// What is unsaved is what differs from the last load or save: a part taken back is no change.
TEST_F(EditorTest, AChoiceIsUnsavedUntilSavedOrTakenBack)
{
    editor.Start();
    EXPECT_FALSE(editor.HasUnsavedChoice());
    EXPECT_EQ(editor.UnsavedChoiceText(), "");
    editor.SetHead("ge_male1_head");
    EXPECT_TRUE(editor.HasUnsavedChoice());
    EXPECT_TRUE(view.unsavedMark);
    EXPECT_EQ(editor.UnsavedChoiceText(), "The head chosen for Trent is not saved yet.");
    editor.SetBody("br_tobias_body");
    EXPECT_EQ(editor.UnsavedChoiceText(), "The head and body chosen for Trent are not saved yet.");
    editor.SetParts("br_captain_head", "pl_trent_body");
    EXPECT_FALSE(editor.HasUnsavedChoice());
    EXPECT_FALSE(view.unsavedMark);

    editor.SetBody("br_tobias_body");
    editor.TakeAsSaved();
    EXPECT_FALSE(editor.HasUnsavedChoice());
    EXPECT_FALSE(view.unsavedMark);
    editor.SelectCharacter("Juni", FemaleGender);
    EXPECT_FALSE(editor.HasUnsavedChoice());
}

struct SettleCase
{
    const char* name;
    UnsavedAnswer answer;
    bool saveWrites; // whether the Save run for the answer writes, or refuses with a message
    bool goesOn;
    const char* headAfter;
};

class SettleUnsavedChoice : public EditorTest, public testing::WithParamInterface<SettleCase>
{
};

TEST_P(SettleUnsavedChoice, AsksWithTheCharactersSaveButtonAndFollowsTheAnswer)
{
    const SettleCase& c = GetParam();
    editor.Start();
    int saves = 0;
    const auto save = [&] {
        ++saves;
        if (c.saveWrites)
            editor.TakeAsSaved();
    };
    EXPECT_TRUE(editor.SettleUnsavedChoice(save)) << "nothing unsaved: no question";
    EXPECT_EQ(view.events.back(), "body 21");

    editor.SetHead("ge_male1_head");
    view.unsavedAnswer = c.answer;
    EXPECT_EQ(editor.SettleUnsavedChoice(save), c.goesOn);
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(),
                         "ask The head chosen for Trent is not saved yet. Save it before going on, "
                         "or discard it? [Save Trent|Discard|Cancel]"),
              1);
    EXPECT_EQ(saves, c.answer == UnsavedAnswer::Save ? 1 : 0);
    EXPECT_EQ(editor.State().HeadValue, c.headAfter);
    EXPECT_EQ(view.unsavedMark, editor.HasUnsavedChoice());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SettleUnsavedChoice,
    testing::Values(SettleCase{"Save", UnsavedAnswer::Save, true, true, " ge_male1_head"},
                    SettleCase{"SaveRefused", UnsavedAnswer::Save, false, false, " ge_male1_head"},
                    SettleCase{"Discard", UnsavedAnswer::Discard, true, true, " br_captain_head"},
                    SettleCase{"Cancel", UnsavedAnswer::Cancel, true, false, " ge_male1_head"}),
    [](const testing::TestParamInfo<SettleCase>& testCase) {
        return std::string(testCase.param.name);
    });

// Undo and redo walk the parts taken since the load, step by step; a new step drops what was
// undone, a load starts afresh, and the costume file is never touched.
TEST_F(EditorTest, UndoAndRedoWalkThePartsTakenSinceTheLoad)
{
    editor.Start();
    const std::string file = test::ReadBytes(folder / "EditorCostumes.ini");
    const auto worn = [&] { return editor.State().HeadValue + "|" + editor.State().BodyValue; };
    EXPECT_FALSE(editor.Undo()) << "nothing taken yet";
    editor.SetHead("ge_male1_head");
    editor.SetHead("ge_male1_head"); // the same part again is no step
    editor.SetBody("br_tobias_body");
    editor.SetParts("pl_female1_head", "ku_kym_body");

    view.events.clear();
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(worn(), " ge_male1_head| br_tobias_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"head 13", "body 23"}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(worn(), " ge_male1_head| pl_trent_body");
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(worn(), " br_captain_head| pl_trent_body");
    EXPECT_FALSE(editor.HasUnsavedChoice());
    EXPECT_FALSE(view.unsavedMark);
    EXPECT_FALSE(editor.Undo());
    EXPECT_TRUE(editor.Redo());
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(worn(), " ge_male1_head| br_tobias_body");
    EXPECT_TRUE(view.unsavedMark);

    editor.SetHead("br_captain_head"); // a new step: the undone one is gone
    EXPECT_FALSE(editor.Redo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(worn(), " ge_male1_head| br_tobias_body");

    editor.SelectCharacter("Trent", MaleGender);
    EXPECT_FALSE(editor.Undo()) << "a load starts afresh";
    EXPECT_FALSE(editor.Redo());
    EXPECT_EQ(test::ReadBytes(folder / "EditorCostumes.ini"), file);
}

} // namespace
} // namespace nb
