#include "GameFixture.h"
#include "core/CostumeFile.h"
#include "core/LookFile.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

namespace nb {
namespace {

using test::FolderListing;
using test::ReadBytes;
using test::WriteBytes;

class ApplyLooks : public test::GameFixture
{
protected:
    // The message Apply shows after writing, without the "Written to" line's backup part.
    std::string AppliedEvent(std::string_view changes) const
    {
        return "message Done: Looks applied successfully!" + std::string(changes) +
               "\nWritten to " + PathText(GameCostumes());
    }
};

// The looks land in both costume files, exactly as saving each character in turn would write
// them, and the message says what changed.
TEST_F(ApplyLooks, WritesTheChosenCharactersIntoBothFilesAsSavesWould)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SelectCharacter("Juni", "Female");
    editor.SetHead("pl_female1_head");
    editor.SetBody("ku_kym_body");
    view.events.clear();

    game.ApplyLooks({{"Trent", "ge_male1_head", "pl_trent_body"},
                     {"Juni", "pl_female1_head", "br_tobias_body"}});

    EXPECT_EQ(test::WithoutTimes(view.events.front()),
              AppliedEvent("\nTrent: head ge_male1_head (was br_captain_head)"
                           "\nJuni: body br_tobias_body (was ku_kym_body)") +
                  " (backups: costumes.ini.bak, EditorCostumes.ini.<time>.bak)");
    const std::string appliedEditorFile = ReadBytes(EditorCostumes());
    const std::string appliedGameFile = ReadBytes(GameCostumes());

    // The same two characters saved one after the other, on a fresh copy of both files.
    WriteBytes(EditorCostumes(), test::EditorCostumesText);
    WriteBytes(GameCostumes(), test::GameCostumesText);
    editor.SelectCharacter("Trent", "Male");
    editor.SetHead("ge_male1_head");
    game.SaveToGameCostumes();
    editor.SelectCharacter("Juni", "Female");
    editor.SetBody("br_tobias_body");
    game.SaveToGameCostumes();
    EXPECT_EQ(appliedEditorFile, ReadBytes(EditorCostumes()));
    EXPECT_EQ(appliedGameFile, ReadBytes(GameCostumes()));
}

// Juni is shown: after Apply the window shows her new body.
TEST_F(ApplyLooks, LoadsTheShownCharactersCostumeAgain)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SelectCharacter("Juni", "Female");
    view.events.clear();

    game.ApplyLooks({{"Juni", "pl_female1_head", "br_tobias_body"}});

    ASSERT_EQ(view.events.size(), 3u);
    EXPECT_EQ(view.events[1], "head 12");
    EXPECT_EQ(view.events[2], "body 23");
    EXPECT_EQ(editor.State().BodyValue, " br_tobias_body");
}

// A part picked and not saved stays shown when Apply writes nothing.
TEST_F(ApplyLooks, AnApplyThatWritesNothingKeepsThePickShown)
{
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    editor.SetHead("ge_male1_head");
    view.events.clear();

    game.ApplyLooks({{"Trent", "br_captain_head", "pl_trent_body"}});

    EXPECT_EQ(view.events.size(), 1u);
    EXPECT_EQ(editor.State().HeadValue, " ge_male1_head");
}

// Nothing to change, no game, an editor's costume file that lacks sections: each says so and
// leaves every file as it was.
TEST_F(ApplyLooks, RefusalsChangeNoFile)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::string messageStart;
    };
    const std::vector<Case> cases{
        {"nothing to change", [this] { SetAppPath("C:\\Games\\Nebulark"); },
         "message Nothing to apply: the chosen characters already wear these looks."},
        {"no game", [this] { RemoveSystemReg(); }, "message ERROR: Nebulark Directory Not found!"},
        {"editor file lacks sections",
         [this] {
             SetAppPath("C:\\Games\\Nebulark");
             WriteBytes(EditorCostumes(), "[CostumeTrent]\r\nhead = br_captain_head\r\n"
                                          "body = pl_trent_body\r\n");
         },
         "message Not saved: the editor's costume file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(EditorCostumes(), test::EditorCostumesText);
        c.arrange();
        const std::string editorBefore = ReadBytes(EditorCostumes());
        const std::string gameFolderBefore = FolderListing(GameCostumes().parent_path());
        view.events.clear();

        game.ApplyLooks({{"Trent", "br_captain_head", "pl_trent_body"}});

        ASSERT_FALSE(view.events.empty());
        EXPECT_EQ(view.events.front().substr(0, c.messageStart.size()), c.messageStart);
        EXPECT_EQ(ReadBytes(EditorCostumes()), editorBefore);
        EXPECT_EQ(ReadBytes(GameCostumes()), test::GameCostumesText);
        EXPECT_EQ(FolderListing(GameCostumes().parent_path()), gameFolderBefore);
    }
}

// A mod's part in the game's file is kept in a dated backup and named, as Save does.
TEST_F(ApplyLooks, NamesTheModsPartItReplaces)
{
    SetAppPath("C:\\Games\\Nebulark");
    std::string modded = test::GameCostumesText;
    modded.replace(modded.find("head = pl_female1_head"), 22, "head = mod_cyborg_head");
    WriteBytes(GameCostumes(), modded);

    game.ApplyLooks({{"Juni", "ge_male1_head", "ku_kym_body"}});

    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_NE(test::WithoutTimes(view.events[0])
                  .find("(backups: costumes.ini.bak, costumes.ini.<time>.bak, "
                        "EditorCostumes.ini.<time>.bak)"),
              std::string::npos)
        << view.events[0];
    // The fixture's sections carry no nickname: the part is named by its section.
    EXPECT_NE(view.events[0].find("\n[Costume]: head mod_cyborg_head"), std::string::npos)
        << view.events[0];
    EXPECT_EQ(test::DatedBackups(GameCostumes()).size(), 1u);
}

// Another player's program folder exports its looks; this one imports them, by file and by
// code, and then holds the same costumes.
class LooksBetweenMachines : public ApplyLooks, public testing::WithParamInterface<bool>
{
};

TEST_P(LooksBetweenMachines, GiveTheSameCostumes)
{
    const bool byCode = GetParam();
    const std::filesystem::path otherProgram = root / "Other Program Folder";
    std::filesystem::create_directories(otherProgram);
    const std::filesystem::path otherCostumes = otherProgram / "EditorCostumes.ini";
    std::string theirs = test::EditorCostumesText;
    theirs.replace(theirs.find("missing_head"), 12, "ge_male1_head");
    theirs.replace(theirs.find("missing_body"), 12, "pl_trent_body");
    theirs.replace(theirs.find("head = pl_female1_head"), 22, "head = br_captain_head");
    WriteBytes(otherCostumes, theirs);
    const Looks exported = EditorCostumeLooks(otherCostumes);
    const std::filesystem::path lookFile = otherProgram / "friends.nblook";
    WriteLookFile(lookFile, exported);

    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    game.ApplyLooks(byCode ? ReadLooks(LookCode(exported)) : ReadLookFile(lookFile));

    EXPECT_EQ(ReadBytes(EditorCostumes()), theirs);
    EXPECT_EQ(ReadBytes(GameCostumes()), RenderGameCostumes(editor.Buffer(), otherCostumes));
}

INSTANTIATE_TEST_SUITE_P(FileOrCode, LooksBetweenMachines, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByCode" : "ByFile";
                         });

} // namespace
} // namespace nb
