#include "core/CostumeFile.h"

#include "core/EditorError.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(CostumeFile, WriteThenReadOneCharacterLeavesTheOthersAlone)
{
    TempFolder folder;
    const auto file = folder / "EditorCostumes.ini";
    WriteBytes(file, "[Costume]\r\nhead = npc\r\n[CostumeTrent]\r\nnickname = trent\r\n"
                     "head = br_captain_head\r\nbody = pl_trent_body\r\nlefthand = none\r\n"
                     "[CostumeJuni]\r\nhead = x\r\nbody = y\r\n");
    WriteBytes(file, CostumeWritten(file, "Trent", " ge_male1_head", " br_tobias_body"));
    EXPECT_EQ(ReadBytes(file),
              "[Costume]\r\nhead = npc\r\n[CostumeTrent]\r\nnickname = trent\r\n"
              "head = ge_male1_head\r\nbody = br_tobias_body\r\nlefthand = none\r\n"
              "[CostumeJuni]\r\nhead = x\r\nbody = y\r\n");
    const Costume trent = ReadCostume(file, "Trent");
    EXPECT_EQ(trent.Head, "ge_male1_head");
    EXPECT_EQ(trent.Body, "br_tobias_body");
    const Costume missing = ReadCostume(file, "King");
    EXPECT_EQ(missing.Head, "");
    EXPECT_EQ(missing.Body, "");
}

TEST(CostumeFile, WriteToAMissingFileGivesOneSectionInHeadBodyOrder)
{
    TempFolder folder;
    const auto file = folder / "EditorCostumes.ini";
    EXPECT_EQ(CostumeWritten(file, "Juni", " pl_female1_head", " ku_kym_body"),
              "[CostumeJuni]\r\nhead = pl_female1_head\r\nbody = ku_kym_body\r\n");
    EXPECT_FALSE(std::filesystem::exists(file)); // written by the caller, with the game's file
}

std::string Render(const std::string& editorCostumes)
{
    TempFolder folder;
    WriteBytes(folder / "EditorCostumes.ini", editorCostumes);
    TextBuffer buffer;
    const std::string text = RenderGameCostumes(buffer, folder / "EditorCostumes.ini");
    EXPECT_EQ(buffer.GetText(), text); // the buffer holds the result for the save
    return text;
}

TEST(RenderGameCostumes, RenamesAllSevenSectionsKingIncluded)
{
    std::string editorFile = "; costumes\r\n[Costume]\r\nnickname = guard\r\n";
    std::string gameFile = editorFile;
    for (std::string_view key : CostumeSectionNames) {
        editorFile += "[Costume" + std::string(key) + "]\r\nnickname = " + std::string(key) +
                      "\r\nhead = h\r\n";
        gameFile += "[Costume]\r\nnickname = " + std::string(key) + "\r\nhead = h\r\n";
    }
    editorFile += "[Weapons]\r\ncostume = CostumeKingdom\r\n";
    gameFile += "[Weapons]\r\ncostume = CostumeKingdom\r\n"; // only headers are renamed
    EXPECT_EQ(Render(editorFile), gameFile);
}

TEST(RenderGameCostumes, WithoutTheNamesOnlyLineBreaksChange)
{
    EXPECT_EQ(Render("[Costume]\nhead = a\r\n[costumetrent]\rbody = COSTUMETRENT\n"),
              "[Costume]\r\nhead = a\r\n[costumetrent]\r\nbody = COSTUMETRENT\r\n");
}

// Only a header whose whole name is one of the seven is renamed; everything else that merely
// contains such a name stays as it is.
TEST(RenderGameCostumes, RenamesOnlyHeadersWhoseWholeNameIsACharacterSection)
{
    const struct
    {
        const char* text;
        const char* rendered;
    } cases[] = {
        {"[CostumeTrent]", "[Costume]"},
        {"  [ CostumeKing ]  ; the king\r\n", "  [ Costume ]  ; the king\r\n"},
        {"\t[CostumeTobias]\r\n", "\t[Costume]\r\n"},
        // Blanks as the profile reader takes them, which finds the section there too.
        {"\v[CostumeJuni\f]\r\n", "\v[Costume\f]\r\n"},
        {"[CostumeKingdom]\r\n", "[CostumeKingdom]\r\n"},
        {"[CostumeTrentTrent]", "[CostumeTrentTrent]"},
        {"[CostumeJuniTrent]", "[CostumeJuniTrent]"},
        {"[MyCostumeTrent]", "[MyCostumeTrent]"},
        {"[costumetrent]", "[costumetrent]"},
        {"; CostumeKing notes\r\n", "; CostumeKing notes\r\n"},
        {"name = CostumeTrent\r\n", "name = CostumeTrent\r\n"},
        {"CostumeTrentCostumeTrent", "CostumeTrentCostumeTrent"},
        {"[CostumeTrent", "[CostumeTrent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.text), c.rendered) << c.text;
}

TEST(RenderGameCostumes, MissingFileIsReportedAndTheBufferKept)
{
    TempFolder folder;
    TextBuffer buffer;
    buffer.SetText("previous");
    EXPECT_THROW(RenderGameCostumes(buffer, folder / "EditorCostumes.ini"), EditorError);
    EXPECT_EQ(buffer.GetText(), "previous");
}

} // namespace
} // namespace nb
