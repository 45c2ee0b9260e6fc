#include "core/CostumeFile.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;

// Restore puts the shipped costumes over the player's own; the Backups window shows why each
// backup exists, and Put back of the Restore's gives both costume files back as the Save left
// them.
TEST_F(WindowTest, RestoreThenPutBackItsBackupGivesBothFilesBack)
{
    const auto game = program / "game";
    const auto gameCostumes = game / "DATA" / "CHARACTERS" / "costumes.ini";
    InstallGame(winePrefix, game);
    Start();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    const std::string chosenHead = windows->Mainform.GetEditor().State().HeadValue;
    Click(Find(windows->Mainform, "SaveLabel"));
    const std::string edited = ReadBytes(program / "EditorCostumes.ini");
    const std::string saved = ReadBytes(gameCostumes);
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    ASSERT_NE(windows->Mainform.GetEditor().State().HeadValue, chosenHead);
    ASSERT_NE(ReadBytes(gameCostumes), saved);
    dialogs.messages.clear();

    Find<QAction>(windows->Mainform, "Backups")->trigger();
    auto& backups = windows->BackupsForm();
    ASSERT_TRUE(backups.isVisible());
    // A window of the main window's own, as the pickers are, with a frame to move it by.
    ExpectBesideMainWindow(backups, Qt::Tool);
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    // Newest first: the Restore, which changed both files (the game's held what the editor
    // wrote, so Put back renders it again), then the Save, then the game file's first backup.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QTreeWidgetItem* restore = list->topLevelItem(0);
    EXPECT_EQ(restore->text(1), "before Restore Original costumes");
    EXPECT_EQ(restore->text(2), "2 files: EditorCostumes.ini, costumes.ini");
    ASSERT_EQ(restore->childCount(), 1);
    EXPECT_TRUE(restore->child(0)->text(2).contains("EditorCostumes.ini"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), "before Save Trent");
    EXPECT_EQ(list->topLevelItem(2)->text(1), "kept once before the first change");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "costumes.ini.bak (kept once)");

    QTreeWidgetItem* row = restore->child(0);
    const QString chosenBackup = row->toolTip(3);
    ClickAt(list->viewport(), list->visualItemRect(row).center());
    ASSERT_EQ(list->currentItem(), row);
    EXPECT_TRUE(Find<QLabel>(backups, "FileLabel")
                    ->text()
                    .contains("Kept before Restore Original costumes.\nPut back puts back every "
                              "file that command changed: "));
    auto* parts = Find<QTreeWidget>(backups, "PartsList");
    ASSERT_GT(parts->topLevelItemCount(), 0);
    EXPECT_EQ(parts->topLevelItem(0)->text(0), "Trent");
    EXPECT_EQ(" " + parts->topLevelItem(0)->text(1).toStdString(), chosenHead);
    EXPECT_FALSE(parts->topLevelItem(0)->icon(0).isNull());
    Click(Find(backups, "PutBackButton"));

    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), edited);
    EXPECT_EQ(ReadBytes(gameCostumes), saved);
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, chosenHead);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Done! Put back what was there before Restore Original costumes:\n"))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(chosenBackup));
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(gameCostumes.string())));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    // The restored files are backups now, of one command, listed first.
    QTreeWidgetItem* putBack = list->topLevelItem(0);
    EXPECT_EQ(putBack->text(1), "before Put back");
    EXPECT_EQ(putBack->childCount(), 2);

    QTest::keyClick(&backups, Qt::Key_Escape);
    EXPECT_FALSE(backups.isVisible());
}

// A record of causes that is damaged, or gone, costs only the causes: every backup is listed.
TEST_F(WindowTest, BackupsWindowWithoutItsRecordListsEveryBackup)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    Click(Find(windows->Mainform, "SaveLabel"));
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    for (const std::string& record :
         {std::string("\t\x01\xff[no record\n\tsaved-game\t\t\n"), std::string()}) {
        if (record.empty())
            std::filesystem::remove(program / "BackupCauses.txt");
        else
            nb::test::WriteBytes(program / "BackupCauses.txt", record);
        dialogs.messages.clear();
        windows->Mainform.BackupsClick();
        auto* list = Find<QTreeWidget>(windows->BackupsForm(), "BackupList");
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(0)->text(1), "");
        EXPECT_EQ(list->topLevelItem(1)->text(1), "");
        EXPECT_EQ(list->topLevelItem(2)->text(1), "kept once before the first change");
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
        windows->BackupsForm().CloseClick();
    }
}

// The list, Put back and Close are reached by the keyboard alone.
TEST_F(WindowTest, BackupsWindowIsReachedByKeyboard)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    Start();
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger(); // keeps nothing yet
    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    Click(Find(windows->Mainform, "SaveLabel"));
    Find<QAction>(windows->Mainform, "RestoreOriginalcostumes")->trigger();
    windows->Mainform.BackupsClick();
    auto& backups = windows->BackupsForm();
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    EXPECT_EQ(backups.focusWidget(), list);
    // The Restore's command, its backup of the editor's file, then the Save's.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0)->child(0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));

    QStringList focused;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(backups.focusWidget(), nullptr);
        QTest::keyClick(backups.focusWidget(), Qt::Key_Tab);
        focused << backups.focusWidget()->objectName();
    }
    EXPECT_EQ(focused, QStringList({"PartsList", "PutBackButton", "CloseButton"}));
    QTest::keyClick(backups.focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(backups.isVisible());
    // Alt+P puts the chosen backup back while the key is handled, as a click does (here it is
    // what the file holds already, and says so).
    windows->Mainform.BackupsClick();
    ASSERT_TRUE(HasKeyboard(backups));
    ASSERT_NE(list->currentItem(), nullptr);
    const QString chosen = list->currentItem()->toolTip(3);
    ASSERT_FALSE(chosen.isEmpty());
    dialogs.messages.clear();
    QTest::keyClick(WindowOf(backups), Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(chosen)) << dialogs.messages[0].toStdString();
}

// A long list is measured by the rows shown: a row far down that needs a wider column widens it
// when it is scrolled into view.
TEST_F(WindowTest, BackupsWindowWidensItsColumnsForTheRowsScrolledIntoView)
{
    const auto game = program / "game";
    InstallGame(winePrefix, game);
    const auto saves = game / "Saves";
    std::filesystem::create_directories(saves);
    for (int i = 0; i < 60; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, ".202612%02d-%06d.bak", 1 + i / 10, 100000 + i);
        nb::test::WriteBytes(saves / ("Save " + std::to_string(i) + ".nb" + stamp), "");
    }
    const std::string longName = "The last save before the long walk to the northern lights.nb";
    nb::test::WriteBytes(saves / (longName + ".20261101-100000.bak"), "");
    Start();
    windows->Mainform.BackupsClick();
    auto& backups = windows->BackupsForm();
    auto* list = Find<QTreeWidget>(backups, "BackupList");
    ASSERT_EQ(list->topLevelItemCount(), 61);
    QTreeWidgetItem* last = list->topLevelItem(60);
    ASSERT_TRUE(last->text(2).contains(QString::fromStdString(longName)));
    const int needed = list->fontMetrics().horizontalAdvance(last->text(2));
    EXPECT_LT(list->header()->sectionSize(2), needed);
    // The rows shown fit their columns.
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(list->header()->sectionSize(column),
                  list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(column)))
            << column;

    QTest::keyClick(list, Qt::Key_End);
    ASSERT_EQ(list->currentItem(), last);
    EXPECT_GE(list->header()->sectionSize(2), needed);
    EXPECT_TRUE(
        Find<QLabel>(backups, "FileLabel")->text().contains(QString::fromStdString(longName)));
}

} // namespace
} // namespace nb::ui::test
