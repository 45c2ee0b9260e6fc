#include "platform/FileIo.h"
#include "platform/UserPlaces.h"
#include "ui/Dialogs.h"
#include "ui/EditorWindows.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    // A write beyond a file-size limit then fails with a message instead of killing the editor.
    nb::IgnoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    QApplication::setApplicationName(nb::ui::ApplicationTitle());
    nb::ui::LoadThemeResources();
    nb::ui::ApplyDarkTheme();

    nb::ui::MessageBoxDialogs dialogs;
    // Native separators, so that every path the editor shows or hands on is a Windows path
    // on Windows.
    const QString programFolder =
        QDir::toNativeSeparators(QApplication::applicationDirPath() + "/");
    nb::ui::EditorWindows windows(programFolder.toStdString(), nb::UserPlacesFromEnvironment(),
                                  dialogs);
    windows.Mainform.show();
    // A look file named on the command line, as a file manager's double click names it, opens
    // in the preview once the window shows.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        QTimer::singleShot(0, &windows.Mainform, [&windows, file = arguments.at(1)] {
            windows.Mainform.OpenLookFile(file);
        });
    }
    return QApplication::exec();
}
