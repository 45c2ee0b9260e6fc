/*
 * Checks which head and body names are gathered from the editor's costume file and the game's.
 * Both files are written to a temporary folder, and PartsFromTheGame reads them for one kind of
 * part at a time. The result keeps the order of the files, names a part once and leaves out those
 * the catalogue already has.
 */
#include "game/GameParts.h"

#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::WriteBytes;

// The editor's file dresses Juni in a mod's head; the game's file, as a mod left it, Trent in
// another and Juni in the same one again.
class GamePartsTest : public testing::Test
{
protected:
    GamePartsTest()
    {
        WriteBytes(editorCostumes,
                   "[CostumeTrent]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\n"
                   "[CostumeJuni]\r\nhead = juni_starfall_mod_head\r\n"
                   "body = ku_kym_body\r\n");
        std::filesystem::create_directories(folder / "game" / "DATA" / "CHARACTERS");
        WriteBytes(folder / "game" / "DATA" / "CHARACTERS" / "costumes.ini",
                   "[Costume]\r\nnickname = trent\r\nhead = starfall_pilot_head\r\n"
                   "body = starfall_pilot_body\r\n"
                   "[Costume]\r\nnickname = juni\r\nhead = juni_starfall_mod_head\r\n"
                   "body = ku_kym_body\r\n");
        // Only the folder is filled in; the game's costumes.ini is found below it.
        found.Folder = (folder / "game").string();
    }

    test::TempFolder folder;
    // Made from folder, so it has to be declared after it.
    std::filesystem::path editorCostumes = folder / "EditorCostumes.ini";
    GameLocation found;
};

TEST_F(GamePartsTest, TheEditorsFileFirstThenTheGamesEachPartOnceAndNoCataloguePart)
{
    EXPECT_EQ(PartsFromTheGame(PartKind::Head, editorCostumes, found),
              (std::vector<std::string>{"juni_starfall_mod_head", "starfall_pilot_head"}));
    // The editor's two bodies are catalogue parts and drop out, as does Juni's in the game's file,
    // which leaves Trent's.
    EXPECT_EQ(PartsFromTheGame(PartKind::Body, editorCostumes, found),
              std::vector<std::string>{"starfall_pilot_body"});
}

TEST_F(GamePartsTest, AGameNotFoundOrWithoutItsFileAddsNothing)
{
    const std::vector<std::string> editorsOnly{"juni_starfall_mod_head"};
    EXPECT_EQ(PartsFromTheGame(PartKind::Head, editorCostumes, GameLocation{}), editorsOnly);
    std::filesystem::remove(folder / "game" / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_EQ(PartsFromTheGame(PartKind::Head, editorCostumes, found), editorsOnly);
    // With both files gone the list is empty, and no error is thrown.
    std::filesystem::remove(editorCostumes);
    EXPECT_TRUE(PartsFromTheGame(PartKind::Head, editorCostumes, found).empty());
}

} // namespace
} // namespace nb
