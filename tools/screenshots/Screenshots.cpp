// Takes the README's pictures of the windows, as a user sees them after a few clicks.
// Run under a display (xvfb-run): screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include "platform/UserPlaces.h"
#include "ui/Dialogs.h"
#include "ui/EditorWindows.h"
#include "ui/Look.h"

#include <QApplication>
#include <QDir>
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

    windows.Mainform.About1Click();
    saved = Save(windows.AboutForm, output.filePath("about.png")) && saved;
    return saved && dialogs.errors == 0 ? 0 : 1;
}
