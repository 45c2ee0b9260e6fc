// Takes the README's pictures of the windows, as a user sees them after a few clicks.
// Run under a display (xvfb-run): screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include "core/LookText.h"
#include "game/BackupList.h"
#include "game/BackupRecord.h"
#include "platform/HostPath.h"
#include "platform/SaveFormat.h"
#include "platform/UserPlaces.h"
#include "ui/BackupsForm.h"
#include "ui/EditorWindows.h"
#include "ui/SilentDialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>

namespace {

bool Save(QWidget& window, const QString& file)
{
    QTest::qWait(200);
    if (window.grab().save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

QByteArray ReadAll(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void Write(const QString& file, const QByteArray& bytes, const QDateTime& written = {})
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    out.flush();
    if (written.isValid())
        out.setFileTime(written, QFileDevice::FileModificationTime);
}

// Backups as a player has them after some saves, a mod and a Restore, with the record of why
// each exists, in a folder of their own, so that the picture shows every kind without touching
// the player's files.
nb::BackupPlaces SampleBackups(const QString& programFolder, const QDir& folder)
{
    for (const char* sub : {"game/DATA/CHARACTERS", "game/exe", "game/Saves", "editor"})
        folder.mkpath(sub);
    const QByteArray editorCostumes = ReadAll(programFolder + "/EditorCostumes.ini");
    const QByteArray gameCostumes = ReadAll(programFolder + "/OriginalInis/Costumes.ini");
    QByteArray playersEdit = editorCostumes;
    playersEdit.replace("head = pl_male1_head", "head = br_captain_head");
    QByteArray modded = gameCostumes;
    modded.replace("head = pl_female6_head", "head = mod_cyborg_head");
    const QByteArray save =
        QByteArray(nb::SaveHeader.data(), static_cast<qsizetype>(nb::SaveHeader.size())) +
        QByteArray(4000, 'x');
    const QString characters = folder.filePath("game/DATA/CHARACTERS/costumes.ini");
    const QDateTime firstSave(QDate(2026, 11, 28), QTime(19, 2, 11));
    Write(characters + ".bak", gameCostumes, firstSave);
    Write(characters + ".20261212-201500.bak", modded);
    Write(folder.filePath("editor/EditorCostumes.ini.20261212-201500.bak"), editorCostumes);
    Write(folder.filePath("game/exe/mpnewcharacter.nb.bak"),
          ReadAll(programFolder + "/mpnewcharacter.nb"), firstSave.addDays(3));
    Write(folder.filePath("game/Saves/Quicksave 1.nb.20261214-223000.bak"), save);
    Write(folder.filePath("game/Saves/Quicksave 1.nb.20261215-093000.bak"), save);
    Write(folder.filePath("editor/EditorCostumes.ini.20261215-101500.bak"), playersEdit);
    nb::BackupPlaces places;
    places.GameCostumes = characters.toStdString();
    places.MultiplayerTemplate = folder.filePath("game/exe/mpnewcharacter.nb").toStdString();
    places.EditorCostumes = folder.filePath("editor/EditorCostumes.ini").toStdString();
    places.SaveFolders = {folder.filePath("game/Saves").toStdString()};
    places.Record = folder.filePath("editor/BackupCauses.txt").toStdString();
    const auto path = [&](const char* name) {
        return std::filesystem::path(folder.filePath(name).toStdString());
    };
    using nb::BackedUpFile;
    const std::filesystem::path game = *places.GameCostumes;
    const std::filesystem::path editor = *places.EditorCostumes;
    const std::filesystem::path quicksave = path("game/Saves/Quicksave 1.nb");
    const nb::RecordedCommand commands[] = {
        {"before Save Juni",
         {{BackedUpFile::EditorCostumes, editor,
           path("editor/EditorCostumes.ini.20261212-201500.bak")},
          {BackedUpFile::GameCostumes, game, game.string() + ".20261212-201500.bak"}}},
        {"before Save Trent into Quicksave 1.nb",
         {{BackedUpFile::SavedGame, quicksave, quicksave.string() + ".20261214-223000.bak"}}},
        {"before Save Trent into Quicksave 1.nb",
         {{BackedUpFile::SavedGame, quicksave, quicksave.string() + ".20261215-093000.bak"}}},
        {"before Restore Original costumes",
         {{BackedUpFile::EditorCostumes, editor,
           path("editor/EditorCostumes.ini.20261215-101500.bak")},
          {BackedUpFile::GameCostumes, game, std::nullopt}}},
    };
    for (const nb::RecordedCommand& command : commands)
        nb::RecordBackups(*places.Record, command);
    return places;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    QApplication::setApplicationName(nb::ui::ApplicationTitle());
    nb::ui::LoadThemeResources();
    nb::ui::ApplyDarkTheme();
    const QDir output(QString::fromLocal8Bit(argv[2]));

    nb::ui::SilentDialogs dialogs;
    nb::ui::EditorWindows windows(argv[1], nb::UserPlacesFromEnvironment(), dialogs);
    windows.Mainform.show();
    bool saved = Save(windows.Mainform, output.filePath("main-window.png"));

    windows.Mainform.Button1Click();
    windows.HeadForm().NextLabelClick();
    saved = Save(windows.HeadForm(), output.filePath("head-picker.png")) && saved;
    windows.HeadForm().HideLabelClick();

    windows.Mainform.CharacterClick(nb::CharacterTable[1]); // Juni
    windows.Mainform.Button2Click();
    windows.FBodyForm().NextLabelClick();
    saved = Save(windows.FBodyForm(), output.filePath("body-picker.png")) && saved;
    windows.FBodyForm().HideLabelClick();
    saved = Save(windows.Mainform, output.filePath("main-window-juni.png")) && saved;
    // A friend's look or a mod dressed Juni in a head the editor has no picture of.
    windows.Mainform.GetEditor().SetHead("juni_starfall_mod_head");
    saved = Save(windows.Mainform, output.filePath("placeholder-part.png")) && saved;
    windows.Mainform.CharacterClick(nb::CharacterTable[1]);

    windows.Mainform.About1Click();
    saved = Save(windows.AboutForm(), output.filePath("about.png")) && saved;
    windows.AboutForm().hide();

    QTemporaryDir sample;
    const nb::BackupPlaces places =
        SampleBackups(QString::fromLocal8Bit(argv[1]), QDir(sample.path()));
    windows.BackupsForm().SetCommands([&] { return nb::ListBackups(places); },
                                      [](const nb::Backup&) {});
    windows.BackupsForm().Open();
    saved = Save(windows.BackupsForm(), output.filePath("backups-window.png")) && saved;
    // The causes, with the Save of both costume files chosen: Put back undoes it whole.
    auto* backupList = windows.BackupsForm().findChild<QTreeWidget*>("BackupList");
    for (QTreeWidgetItemIterator it(backupList); *it != nullptr; ++it) {
        if ((*it)->text(3).startsWith("costumes.ini.2026"))
            backupList->setCurrentItem(*it);
    }
    saved = Save(windows.BackupsForm(), output.filePath("backups-causes.png")) && saved;
    windows.BackupsForm().hide();

    // A friend's look: Trent and Juni changed, Juni's head a mod's.
    const QString look = sample.filePath("friends.nblook");
    Write(look, QByteArray::fromStdString(
                    nb::LookFileText({{"Trent", "br_captain_head", "br_male_elite_body"},
                                      {"Juni", "mod_cyborg_head", "pl_female2_journeyman_body"},
                                      {"Tobias", "br_tobias_head", "br_tobias_body"}})));
    windows.Mainform.OpenLookFile(nb::Utf8Path(look.toStdString()));
    saved = Save(windows.LookPreviewForm(), output.filePath("look-preview.png")) && saved;
    windows.LookPreviewForm().reject();

    // The keyboard's focus ring, on Body after two Tabs.
    windows.Mainform.activateWindow();
    saved = QTest::qWaitForWindowActive(&windows.Mainform) && saved;
    for (int tab = 0; tab < 2; ++tab)
        QTest::keyClick(windows.Mainform.windowHandle(), Qt::Key_Tab);
    saved = Save(windows.Mainform, output.filePath("main-window-keyboard.png")) && saved;

    // Nobody was there to close a box: what they said goes to the terminal.
    for (const auto& [kind, texts] : {std::pair{"error box", &dialogs.errors},
                                      {"message box", &dialogs.messages},
                                      {"question, cancelled", &dialogs.questions}}) {
        for (const QString& text : *texts)
            std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
    }
    return saved && dialogs.errors.isEmpty() ? 0 : 1;
}
