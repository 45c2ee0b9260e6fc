#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QMenu>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;
using nb::test::WriteBytes;

constexpr const char* NotFound = "ERROR: Nebulark Directory Not found! Changes not saved!";

// A not-found message: its first line, then where the editor looked.
QString NotFoundIn(const char* firstLine, const std::filesystem::path& prefix)
{
    return QString::fromStdString(
        std::string(firstLine) +
        "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: " + prefix.string() +
        "\n\nTo use the game of another Wine prefix, start the editor with "
        "WINEPREFIX=/path/to/prefix.");
}

TEST_F(WindowTest, SaveButtonAndLabelWithoutTheGameSaySoAndWriteNothing)
{
    Start();
    const std::string before = ReadBytes(program / "EditorCostumes.ini");
    Click(Find(windows->Mainform, "SaveLabel"));
    Click(Find(windows->Mainform, "Button4"));
    EXPECT_EQ(dialogs.messages,
              QStringList({NotFoundIn(NotFound, winePrefix), NotFoundIn(NotFound, winePrefix)}));
    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), before);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A game whose registry key holds a Linux path, as a prefix may have it.
TEST_F(WindowTest, SaveForJuniAfterAHeadChoiceWritesTheGameFile)
{
    const auto game = program / "game";
    std::filesystem::create_directories(game / "DATA" / "CHARACTERS");
    std::filesystem::create_directories(winePrefix);
    WriteBytes(winePrefix / "system.reg",
               "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark"
               "\\\\1.0] 1700000000\n\"AppPath\"=\"" +
                   game.string() + "\"\n");
    Start();
    ChooseCharacter("Juni");
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->FHeadsForm, "HeadImage3")); // br_karina_head_gen
    Click(Find(windows->Mainform, "SaveLabel"));

    EXPECT_EQ(dialogs.messages, QStringList({"Done: Juni Saved successfully!"}));
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, "br_karina_head_gen");
    const std::string gameFile = ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    EXPECT_NE(gameFile.find("[Costume]\r\nnickname = juni\r\nhead = br_karina_head_gen\r\n"),
              std::string::npos);
    EXPECT_EQ(gameFile.find("CostumeJuni"), std::string::npos);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(WindowTest, CancelledSaveGameChoiceReturnsToCostumesMode)
{
    Start();
    ChooseCharacter("Juni");
    Find<QAction>(windows->Mainform, "SaveToaSave")->trigger();
    EXPECT_EQ(dialogs.asked, QStringList({"Nebulark Saved Game (*.nb) nb"}));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.back(), "Error opening choosen file Or aborted by user.");
    EXPECT_TRUE(Find<QAction>(windows->Mainform, "SaveToCostumes")->isChecked());
    EXPECT_FALSE(Find<QAction>(windows->Mainform, "SaveToaSave")->isChecked());
    EXPECT_TRUE(Find<QMenu>(windows->Mainform, "CharacterMenu")->isEnabled());
    EXPECT_EQ(Find<ClickLabel>(windows->Mainform, "SaveLabel")->text(), "Save Trent");
    EXPECT_EQ(windows->Mainform.GetEditor().State().SaveMode, "Costumes");
}

TEST_F(WindowTest, RestoreAndTemplateWithoutTheGameSaySo)
{
    Start();
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    Find<QAction>(windows->Mainform, "InstallforMultiplayer")->trigger();
    Find<QAction>(windows->Mainform, "RunNebulark")->trigger(); // does nothing without the game
    EXPECT_EQ(dialogs.messages,
              QStringList({NotFoundIn(NotFound, winePrefix),
                           NotFoundIn("Nebulark DIR not. Nebulark not installed?", winePrefix)}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
