/*
 * Drives the Backups window after real saves and restores in an installed test game, once mainly
 * by mouse and once by keyboard. The backups it lists come from the steps before it opens, so the
 * order of choosing a head, saving and restoring decides which rows there are. The first test
 * compares file bytes and the editor's state before and after putting a backup back; the second
 * follows the focus from the list to the Close button.
 */
#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;

// Searches column 1 from the top and returns the first row that contains the text, or null when
// none does, so callers check it before use. The list keeps ownership of the row.
QTreeWidgetItem* RowHolding(QTreeWidget* list, const QString& text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(1).contains(text))
            return list->topLevelItem(i);
    }
    return nullptr;
}

// Restore puts the shipped costumes over the player's own; the Backups window gives them back.
TEST_F(WindowTest, RestoreThenPutBackTheEditorsBackupGivesThePlayersEditBack)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm, "HeadImage3"));
    const std::string chosenHead = windows->Mainform.GetEditor().State().HeadValue;
    Click(Find(windows->Mainform, "SaveLabel"));
    // Read after the save and before the restore: these are the bytes that putting the backup back
    // must reproduce.
    const std::string edited = ReadBytes(program / "EditorCostumes.ini");
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    // If the restore left the head as chosen, the comparisons at the end would pass without the
    // backup having been put back.
    ASSERT_NE(windows->Mainform.GetEditor().State().HeadValue, chosenHead);
    // Drops the messages of the save and the restore, so the count of one below is for putting
    // back alone.
    dialogs.messages.clear();

    Find<QAction>(windows->Mainform, "Backups")->trigger();
    auto& backups = windows->BackupsForm;
    ASSERT_TRUE(backups.isVisible());
    // A window of the main window's own, as the pickers are, with a frame to move it by.
    EXPECT_TRUE(backups.isWindow());
    EXPECT_EQ(backups.windowType(), Qt::Tool);
    ASSERT_NE(backups.windowHandle(), nullptr);
    EXPECT_EQ(backups.windowHandle()->transientParent(), windows->Mainform.windowHandle());
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    QTreeWidgetItem* row = RowHolding(list, "EditorCostumes.ini");
    ASSERT_NE(row, nullptr);
    // Copied now, because putting back changes the list and the row may not outlive that.
    const QString chosenBackup = row->toolTip(2);
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list around it.
    ClickAt(list->viewport(), list->visualItemRect(row).center());
    ASSERT_EQ(list->currentItem(), row);
    auto* parts = Find<QTreeWidget>(backups, "PartsList");
    ASSERT_GT(parts->topLevelItemCount(), 0);
    EXPECT_EQ(parts->topLevelItem(0)->text(0), "Trent");
    // The editor's value starts with a space that the list does not show, so one is added before
    // comparing.
    EXPECT_EQ(" " + parts->topLevelItem(0)->text(1).toStdString(), chosenHead);
    EXPECT_FALSE(parts->topLevelItem(0)->icon(0).isNull());
    Click(Find(backups, "PutBackButton"));

    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), edited);
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, chosenHead);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Done! ")) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(chosenBackup));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    // The restored file is a backup now, listed first.
    EXPECT_TRUE(list->topLevelItem(0)->text(1).contains("EditorCostumes.ini"));
    EXPECT_EQ(list->topLevelItemCount(), 3);

    QTest::keyClick(&backups, Qt::Key_Escape);
    EXPECT_FALSE(backups.isVisible());
}

// The list, Put back and Close are reached by the keyboard alone.
TEST_F(WindowTest, BackupsWindowIsReachedByKeyboard)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger(); // keeps nothing yet
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm, "HeadImage3"));
    Click(Find(windows->Mainform, "SaveLabel"));
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    windows->Mainform.BackupsClick();
    auto& backups = windows->BackupsForm;
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    EXPECT_EQ(backups.focusWidget(), list);
    // Two rows are needed for the Down key below to have somewhere to go.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));

    QStringList focused;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(backups.focusWidget(), nullptr);
        // The key goes to whichever widget has the focus at that moment, so each round starts
        // where the last one ended. The names are compared together afterwards, and a failure
        // shows the whole route.
        QTest::keyClick(backups.focusWidget(), Qt::Key_Tab);
        focused << backups.focusWidget()->objectName();
    }
    EXPECT_EQ(focused, QStringList({"PartsList", "PutBackButton", "CloseButton"}));
    // The third Tab left the focus on CloseButton, so Space presses that.
    QTest::keyClick(backups.focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(backups.isVisible());
}

} // namespace
} // namespace nb::ui::test
