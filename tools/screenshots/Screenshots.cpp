// Takes the README's pictures of the windows, as a user sees them after a few clicks.
// Run under a display (xvfb-run): screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include "core/LookText.h"
#include "game/BackupList.h"
#include "platform/UserPlaces.h"
#include "tools/nbcodec/SaveFormat.h"
#include "ui/BackupsForm.h"
#include "ui/Dialogs.h"
#include "ui/EditorWindows.h"
#include "ui/Look.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// A screenshot run has nobody to close a box: failures go to the terminal instead.
class PrintingDialogs : public nb::ui::Dialogs
{
public:
    void ShowError(QWidget*, const QString& text) override
    {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        ++errors;
    }
    void ShowMessage(QWidget*, const QString& text) override
    {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
    bool AskToContinue(QWidget*, const QString& text) override
    {
        std::fprintf(stderr, "question, cancelled: %s\n", qPrintable(text));
        return false;
    }
    std::optional<QString> AskOpenFile(QWidget*, const QString&, const QString&,
                                       const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> AskSaveFile(QWidget*, const QString&, const QString&,
                                       const QString&) override
    {
        return std::nullopt;
    }
    int errors = 0;
};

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

// Backups as a player has them after some saves, a mod and a Restore, in a folder of their own,
// so that the picture shows every kind without touching the player's files.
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
    nb::ui::LoadLookResources();
    nb::ui::ApplyDarkTheme();
    const QDir output(QString::fromLocal8Bit(argv[2]));

    PrintingDialogs dialogs;
    nb::ui::EditorWindows windows(argv[1], nb::UserPlacesFromEnvironment(), dialogs);
    windows.Mainform.show();
    bool saved = Save(windows.Mainform, output.filePath("main-window.png"));

    windows.Mainform.Button1Click();
    windows.HeadForm.NextLabelClick();
    saved = Save(windows.HeadForm, output.filePath("head-picker.png")) && saved;
    windows.HeadForm.HideLabelClick();

    windows.Mainform.CharacterClick(nb::CharacterTable[1]); // Juni
    windows.Mainform.Button2Click();
    windows.FBodyForm.NextLabelClick();
    saved = Save(windows.FBodyForm, output.filePath("body-picker.png")) && saved;
    windows.FBodyForm.HideLabelClick();
    saved = Save(windows.Mainform, output.filePath("main-window-juni.png")) && saved;
    // A friend's look or a mod dressed Juni in a head the editor has no picture of.
    windows.Mainform.GetEditor().SetHead("juni_starfall_mod_head");
    saved = Save(windows.Mainform, output.filePath("placeholder-part.png")) && saved;
    windows.Mainform.CharacterClick(nb::CharacterTable[1]);

    windows.Mainform.About1Click();
    saved = Save(windows.AboutForm, output.filePath("about.png")) && saved;
    windows.AboutForm.hide();

    QTemporaryDir sample;
    const nb::BackupPlaces places =
        SampleBackups(QString::fromLocal8Bit(argv[1]), QDir(sample.path()));
    windows.BackupsForm.SetCommands([&] { return nb::ListBackups(places); },
                                    [](const nb::Backup&) {});
    windows.BackupsForm.Open();
    saved = Save(windows.BackupsForm, output.filePath("backups-window.png")) && saved;
    windows.BackupsForm.hide();

    // A friend's look: Trent and Juni changed, Juni's head a mod's.
    const QString look = sample.filePath("friends.nblook");
    Write(look, QByteArray::fromStdString(nb::LookFileText(
                    {{"Trent", "br_captain_head", "br_male_elite_body"},
                     {"Juni", "mod_cyborg_head", "pl_female2_journeyman_body"},
                     {"Tobias", "br_tobias_head", "br_tobias_body"}})));
    windows.Mainform.OpenLookFile(look);
    saved = Save(windows.LookPreviewForm, output.filePath("look-preview.png")) && saved;
    windows.LookPreviewForm.reject();

    // The keyboard's focus ring, on Body after two Tabs.
    windows.Mainform.activateWindow();
    saved = QTest::qWaitForWindowActive(&windows.Mainform) && saved;
    for (int tab = 0; tab < 2; ++tab)
        QTest::keyClick(windows.Mainform.windowHandle(), Qt::Key_Tab);
    saved = Save(windows.Mainform, output.filePath("main-window-keyboard.png")) && saved;
    return saved && dialogs.errors == 0 ? 0 : 1;
}
