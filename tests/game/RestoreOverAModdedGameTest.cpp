#include "GameFixture.h"
#include "catalogue/LookPreview.h"
#include "game/CostumeSections.h"
#include "platform/HostPath.h"
#include "support/TestFiles.h"

namespace nb {
namespace {

using test::EditorCostumesText;
using test::GameCostumesText;
using test::ReadBytes;
using test::WriteBytes;

using RestoreOverAModdedGame = test::GameFixture;

std::string ReplacedOnce(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t found = text.find(from);
    EXPECT_NE(found, std::string::npos) << from;
    return found == std::string::npos ? text : text.replace(found, from.size(), to);
}

const std::string ModSection = "[Costume]\r\nnickname = starfall_pilot\r\n"
                               "head = starfall_pilot_head\r\nbody = starfall_pilot_body\r\n";

std::string AfterTrent(const std::string& text, std::string_view lines)
{
    return ReplacedOnce(text, "body = pl_trent_body\r\n",
                        "body = pl_trent_body\r\n" + std::string(lines));
}

// Restore puts the shipped costumes back and leaves a mod's section where it was, in both files,
// without a question: nothing of the mod is replaced.
TEST_F(RestoreOverAModdedGame, KeepsAModsSectionWithoutAsking)
{
    WriteBytes(GameCostumes(), AfterTrent(GameCostumesText, ModSection));
    WriteBytes(EditorCostumes(),
               ReplacedOnce(EditorCostumesText, "br_captain_head", "ge_male1_head"));
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    view.events.clear();

    game.RestoreOriginalCostumes();
    ASSERT_FALSE(view.events.empty());
    EXPECT_EQ(test::WithoutTimes(view.events.front()),
              "message Done! Original costumes restored\nWritten to " + PathText(GameCostumes()) +
                  " (backups: costumes.ini.bak, EditorCostumes.ini.<time>.bak)\n\nKept 1 section "
                  "the editor did not "
                  "write: [Costume] nickname = starfall_pilot");
    EXPECT_EQ(ReadBytes(GameCostumes()), AfterTrent(GameCostumesText, ModSection));
    EXPECT_EQ(ReadBytes(EditorCostumes()), AfterTrent(EditorCostumesText, ModSection));
}

// A game update's part in a shipped section would be replaced by the older shipped copy: Restore
// asks first; Cancel writes nothing, Continue writes and keeps the game's file.
TEST_F(RestoreOverAModdedGame, AsksBeforeWritingOverAGameUpdatesParts)
{
    const std::string updated =
        ReplacedOnce(GameCostumesText, "br_captain_head", "br_captain_head_v2");
    WriteBytes(GameCostumes(), updated);
    SetAppPath("C:\\Games\\Nebulark");
    editor.Start();
    const std::string question =
        "ask The game's costume file holds parts that the original costumes the editor keeps do "
        "not know, perhaps from a game update or a mod:\n[Costume]: head br_captain_head_v2\n\n"
        "Restore puts the original parts in their place (the backup keeps the game's file). "
        "Restore anyway?";

    for (const bool answer : {false, true}) {
        view.events.clear();
        view.continueAnswer = answer;
        game.RestoreOriginalCostumes();
        ASSERT_FALSE(view.events.empty());
        EXPECT_EQ(view.events.front(), question);
        if (!answer) {
            EXPECT_EQ(view.events.size(), 1u);
            EXPECT_EQ(ReadBytes(GameCostumes()), updated);
            EXPECT_EQ(test::FolderListing(GameCostumes().parent_path()), "costumes.ini");
        }
    }
    EXPECT_EQ(ReadBytes(GameCostumes()), GameCostumesText);
    const std::vector<std::filesystem::path> backups = test::DatedBackups(GameCostumes());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), updated);
}

struct BeyondShippedCase
{
    const char* name;
    const char* game;
    std::vector<std::string> beyond;
};

// Only what writing the shipped copy would replace, and the player could not have chosen, counts.
TEST(PartsBeyondShipped, NamesOnlyPartsNoShippedSectionOrCatalogueKnows)
{
    const char* shipped =
        "[Costume]\nnickname = trent\nhead = br_captain_head\nbody = pl_trent_body\n"
        "[Costume]\nnickname = juni\nhead = pl_female1_head\n";
    const std::vector<BeyondShippedCase> cases = {
        {"the shipped file itself", shipped, {}},
        {"a game update's head",
         "[Costume]\nnickname = trent\nhead = br_captain_head_v2\n[Costume]\nnickname = juni\n"
         "head = pl_female1_head\n",
         {"Trent: head br_captain_head_v2"}},
        {"a catalogue's part, or another shipped section's",
         "[Costume]\nnickname = trent\nhead = ge_male1_head\nbody = pl_trent_body\n[Costume]\n"
         "nickname = juni\nhead = br_captain_head\n",
         {}},
        {"a section the shipped copy lacks is kept, not replaced",
         "[Costume]\nnickname = starfall_pilot\nhead = starfall_pilot_head\n",
         {}},
    };
    for (const BeyondShippedCase& c : cases) {
        EXPECT_EQ(PartsBeyondShipped(c.game, shipped,
                                     [](PartKind kind, std::string_view nickname) {
                                         return CatalogueOffers(kind, nickname);
                                     }),
                  c.beyond)
            << c.name;
    }
}

} // namespace
} // namespace nb
