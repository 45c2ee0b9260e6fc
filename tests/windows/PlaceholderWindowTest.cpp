#include "core/CostumeFile.h"
#include "core/LookText.h"
#include "support/TestFiles.h"
#include "ui/PartPlaceholder.h"
#include "windows/WindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;
using nb::test::WriteBytes;

constexpr const char* ModsHead = "juni_starfall_mod_head";

// A game installed beside an editor whose costume file dresses Juni in a mod's head, as a hand
// edit or a friend's look applied leaves it.
class PlaceholderWindowTest : public WindowTest
{
protected:
    PlaceholderWindowTest()
    {
        InstallGame(winePrefix, game);
        std::string costumes = ReadBytes(program / "EditorCostumes.ini");
        costumes.replace(costumes.find("pl_female2_head"), 15, ModsHead);
        WriteBytes(program / "EditorCostumes.ini", costumes);
    }

    // Character > the character, clicked in the menu bar and then in the menu.
    void ClickCharacter(const char* caption)
    {
        QMenuBar* bar = windows->Mainform.menuBar();
        auto* menu = Find<QMenu>(windows->Mainform, "CharacterMenu");
        ClickAt(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        ClickAt(menu, menu->actionGeometry(Find<QAction>(windows->Mainform, caption)).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    }

    static bool ShowsPlaceholder(const PictureBox& box, const char* nickname)
    {
        return box.Pixmap().toImage() ==
               PartPlaceholder(nickname, box.size(), box.devicePixelRatioF()).toImage();
    }

    std::string GameFile() const
    {
        return ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    }

    std::filesystem::path game = program / "game";
};

// Character > Juni takes the mod's head as it is: shown as a placeholder with its name, no box,
// and Save writes it unchanged into both files.
TEST_F(PlaceholderWindowTest, JuniWithAModsHeadLoadsShowsThePlaceholderAndSavesItUnchanged)
{
    Start();
    auto* head = Find<PictureBox>(windows->Mainform, "HeadImage");
    auto* body = Find<PictureBox>(windows->Mainform, "BodyImage");
    ClickCharacter("Juni");
    EXPECT_EQ(windows->Mainform.GetEditor().State().CharacterName, "Juni");
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, std::string(" ") + ModsHead);
    EXPECT_TRUE(ShowsPlaceholder(*head, ModsHead));
    EXPECT_EQ(head->toolTip(), ModsHead);
    EXPECT_FALSE(ShowsPlaceholder(*body, "pl_female2_journeyman_body"));
    EXPECT_FALSE(body->Pixmap().isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();

    Click(Find(windows->Mainform, "SaveLabel"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Done: Juni Saved successfully!"))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, ModsHead);
    EXPECT_NE(GameFile().find("nickname = juni\r\nhead = juni_starfall_mod_head\r\n"
                              "body = pl_female2_journeyman_body\r\n"),
              std::string::npos);

    // The look passes the part on as named.
    Find<QAction>(windows->Mainform, "CopyLookCode")->trigger();
    EXPECT_EQ(ReadLooks(QGuiApplication::clipboard()->text().toStdString()),
              (Looks{{"Juni", ModsHead, "pl_female2_journeyman_body"}}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A friend's look that dresses Juni in the mod's head, applied, then Juni chosen: her body can
// be changed without losing the friend's head.
TEST_F(PlaceholderWindowTest, AFriendsLookAppliedThenJuniChosenKeepsTheModsHead)
{
    WriteBytes(program / "EditorCostumes.ini",
               ReadBytes(std::filesystem::path(NB_SHIPPED_DIR) / "EditorCostumes.ini"));
    Start();
    const auto lookFile = program / "friend.nblook";
    WriteBytes(lookFile, LookFileText({{"Juni", ModsHead, "ku_kym_body"}}));
    dialogs.nextFile = QString::fromStdString(lookFile.string());
    Find<QAction>(windows->Mainform, "ImportLooks")->trigger();
    ASSERT_TRUE(windows->LookPreviewForm().isVisible());
    const auto* noPicture =
        Find(windows->LookPreviewForm(), "LookJuni")->findChild<QLabel*>("NoPicture");
    ASSERT_NE(noPicture, nullptr);
    EXPECT_EQ(noPicture->toolTip(), "no picture: the game must have this part");
    Click(Find(windows->LookPreviewForm(), "ApplyButton"));

    ClickCharacter("Juni");
    EXPECT_TRUE(ShowsPlaceholder(*Find<PictureBox>(windows->Mainform, "HeadImage"), ModsHead));
    Click(Find(windows->Mainform, "Button2"));
    ASSERT_TRUE(windows->FBodyForm().isVisible());
    Click(Find(windows->FBodyForm(), "BodyImage1"));
    Click(Find(windows->Mainform, "SaveLabel"));
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Head, ModsHead);
    EXPECT_EQ(ReadCostume(program / "EditorCostumes.ini", "Juni").Body, "br_darcy_body");
    EXPECT_TRUE(dialogs.messages.back().startsWith("Done: Juni Saved successfully!"))
        << dialogs.messages.back().toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Restore puts the shipped head on Juni; the Backups window shows the kept file's mod head as
// the placeholder, and Put back gives it back to the window as it loads Juni again.
TEST_F(PlaceholderWindowTest, RestoreAndPutBackLoadTheModsHeadAndTheBackupsShowItsPlaceholder)
{
    Start();
    ClickCharacter("Juni");
    auto* head = Find<PictureBox>(windows->Mainform, "HeadImage");
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " pl_female2_head");
    EXPECT_FALSE(ShowsPlaceholder(*head, ModsHead));

    Find<QAction>(windows->Mainform, "Backups")->trigger();
    auto& backups = windows->BackupsForm();
    ASSERT_TRUE(backups.isVisible());
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    // The Restore's backup of the editor's file: a row of its own, or one under the command.
    QTreeWidgetItem* kept = nullptr;
    for (QTreeWidgetItemIterator row(list); *row != nullptr; ++row) {
        if ((*row)->childCount() == 0 && (*row)->text(2).contains("EditorCostumes.ini"))
            kept = *row;
    }
    ASSERT_NE(kept, nullptr);
    ClickAt(list->viewport(), list->visualItemRect(kept).center());
    const QList<QTreeWidgetItem*> juni =
        Find<QTreeWidget>(backups, "PartsList")->findItems("Juni", Qt::MatchExactly, 0);
    ASSERT_EQ(juni.size(), 1);
    EXPECT_EQ(juni[0]->text(1), ModsHead);
    const QSize icon(40, 40);
    EXPECT_EQ(juni[0]->icon(0).pixmap(icon).toImage(),
              PartPlaceholder(ModsHead, icon, backups.devicePixelRatioF()).toImage());

    Click(Find(backups, "PutBackButton"));
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, std::string(" ") + ModsHead);
    EXPECT_TRUE(ShowsPlaceholder(*head, ModsHead));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The parts the characters wear that no catalogue offers follow the catalogue's pages, from the
// editor's file and from the game's as the last lookup found it, and a click takes one.
TEST_F(PlaceholderWindowTest, PickersOfferThePartsFromTheGameOnAPageOfTheirOwn)
{
    Start();
    ClickCharacter("Juni");
    Click(Find(windows->Mainform, "Button1"));
    PickerForm& female = windows->FHeadsForm();
    ASSERT_TRUE(female.isVisible());
    EXPECT_EQ(PageLabel(female), "Heads Page 1 of 4");
    Click(Find(female, "HeadImage1"));
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " benchmark_female_head");

    Click(Find(windows->Mainform, "Button1"));
    for (int page = 2; page <= 4; ++page)
        Click(female.findChild<ClickLabel*>("NextLabel"));
    EXPECT_EQ(PageLabel(female), "From the game, page 4 of 4");
    auto* slot = Find<PictureBox>(female, "HeadImage1");
    EXPECT_EQ(slot->toolTip(), ModsHead);
    EXPECT_EQ(Find<ClickLabel>(female, "HeadLabel1")->text(), "juni_starfall_mod");
    EXPECT_TRUE(ShowsPlaceholder(*slot, ModsHead));
    EXPECT_EQ(Find<ClickLabel>(female, "HeadLabel2")->text(), "none");
    Click(slot);
    EXPECT_FALSE(female.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, std::string(" ") + ModsHead);
    EXPECT_TRUE(ShowsPlaceholder(*Find<PictureBox>(windows->Mainform, "HeadImage"), ModsHead));

    // A mod in the game's file dresses Trent; Install for Multiplayer looks the game up.
    std::string gameCostumes = ReadBytes(program / "OriginalInis" / "Costumes.ini");
    gameCostumes.replace(gameCostumes.find("pl_male1_head"), 13, "starfall_pilot_head");
    WriteBytes(game / "DATA" / "CHARACTERS" / "costumes.ini", gameCostumes);
    Find<QAction>(windows->Mainform, "InstallforMultiplayer")->trigger();
    ClickCharacter("Trent");
    Click(Find(windows->Mainform, "Button1"));
    PickerForm& male = windows->HeadForm();
    ASSERT_TRUE(male.isVisible());
    for (int page = 2; page <= 8; ++page)
        Click(male.findChild<ClickLabel*>("NextLabel"));
    EXPECT_EQ(PageLabel(male), "From the game, page 8 of 8");
    EXPECT_EQ(Find<PictureBox>(male, "HeadImage1")->toolTip(), ModsHead);
    EXPECT_EQ(Find<PictureBox>(male, "HeadImage2")->toolTip(), "starfall_pilot_head");
    Click(Find(male, "HeadLabel2"));
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " starfall_pilot_head");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Typed in the picker, a part of the mod's is found among the catalogue's: its placeholder
// comes first, and Enter takes it.
TEST_F(PlaceholderWindowTest, TypingInThePickerFindsTheModsHeadOnThePagesFromTheGame)
{
    Start();
    ClickCharacter("Juni");
    PickerForm& picker = windows->FHeadsForm();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(picker, "HeadImage1")); // a head of the catalogue's for now
    ASSERT_EQ(windows->Mainform.GetEditor().State().HeadValue, " benchmark_female_head");
    Click(Find(windows->Mainform, "Button1"));
    ASSERT_TRUE(picker.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&picker] { return WindowOf(picker)->isExposed(); }, 5000));
    for (const char c : std::string("STARF"))
        QTest::keyClick(WindowOf(picker), c);
    EXPECT_EQ(picker.PickerLogic().State().Matches, 1);
    EXPECT_TRUE(ShowsPlaceholder(*Find<PictureBox>(picker, "HeadImage1"), ModsHead));
    EXPECT_EQ(Find(picker, "HeadImage2")->toolTip(), "none");
    QTest::keyClick(WindowOf(picker), Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, std::string(" ") + ModsHead);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

} // namespace
} // namespace nb::ui::test
