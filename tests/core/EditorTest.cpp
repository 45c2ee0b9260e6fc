#include "core/Editor.h"

#include "core/CharacterTable.h"
#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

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
                   "[CostumeJuni]\r\nhead = pl_female1_head\r\nbody =ku_kym_body\r\n\r\n"
                   "[CostumeQuintaine]\r\n  HEAD  =  ge_male1_head  \r\nbody = br_tobias_body\r\n"
                   "[CostumeSinclair]\r\nhead = missing_head\r\nbody = ku_kym_body\r\n"
                   "[CostumeTobias]\r\nhead = ge_male1_head\r\nbody = missing_body\r\n");
        AddPicture("heads", "br_captain_head", 11);
        AddPicture("heads", "pl_female1_head", 12);
        AddPicture("heads", "ge_male1_head", 13);
        AddPicture("bodies", "pl_trent_body", 21);
        AddPicture("bodies", "ku_kym_body", 22);
        AddPicture("bodies", "br_tobias_body", 23);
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

TEST_F(EditorTest, JuniIsFemaleAndHerBodyReadsWithoutBlankAfterEquals)
{
    editor.SelectCharacter("Juni", "Female");
    EXPECT_EQ(editor.State().Gender, "Female");
    EXPECT_EQ(editor.State().HeadValue, " pl_female1_head");
    EXPECT_EQ(editor.State().BodyValue, " ku_kym_body");
}

// Where the load stops decides what changed: the steps before a failure took effect.
TEST_F(EditorTest, MissingHeadPictureChangesNeitherValue)
{
    editor.Start();
    view.events.clear();
    const std::string error = ErrorOf([&] { editor.SelectCharacter("Sinclair", "Female"); });
    const auto missing = folder / "heads" / "missing_head.jpg";
    EXPECT_EQ(error,
              "Cannot open file \"" + PathText(missing) + "\". " + test::OpenFailureText(missing));
    EXPECT_EQ(editor.State().CharacterName, "Sinclair");
    EXPECT_EQ(editor.State().Gender, "Female");
    EXPECT_EQ(editor.State().HeadValue, " br_captain_head");
    EXPECT_EQ(editor.State().BodyValue, " pl_trent_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Sinclair"}));
}

TEST_F(EditorTest, MissingBodyPictureHasAlreadySetBothValues)
{
    editor.Start();
    view.events.clear();
    const std::string error = ErrorOf([&] { editor.SelectCharacter("Tobias", "Male"); });
    EXPECT_NE(error.find(PathText(std::filesystem::path("bodies") / "missing_body.jpg")),
              std::string::npos)
        << error;
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
    EXPECT_EQ(editor.State().BodyValue, " missing_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Tobias", "head 13"}));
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

    EXPECT_NE(ErrorOf([&] { editor.SetHead("none"); }), "");
    EXPECT_EQ(editor.State().HeadValue, " none");
    EXPECT_EQ(view.events.size(), 2u); // the preview kept its picture
}

} // namespace
} // namespace nb
