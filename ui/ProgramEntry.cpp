#include "platform/ExecutableFolder.h"
#include "platform/FileIo.h"
#include "platform/FontConfiguration.h"
#include "platform/HostPath.h"
#include "platform/ProgramArguments.h"
#include "platform/UserPlaces.h"
#include "ui/CommandLine.h"
#include "ui/Dialogs.h"
#include "ui/EditorWindows.h"
#include "ui/GameMode.h"
#include "ui/GameModeFrame.h"
#include "ui/Guard.h"
#include "ui/SteamCommandLine.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <sstream>

namespace {

// Its words are gathered and then written to the terminal: a program that includes <iostream>
// sets up the standard streams and their locale at every start, the window's too.
int RunSteamFromTerminal(nb::ui::SteamCommand command)
{
    std::ostringstream out;
    std::ostringstream err;
    int status = 1;
    try {
        status = nb::ui::RunSteamCommand(
            command, {nb::UserPlacesFromEnvironment(), nb::ExecutableFolder()}, out, err);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
    }
    std::fputs(out.str().c_str(), stdout);
    std::fputs(err.str().c_str(), stderr);
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // Read while Qt connects to the display; the main window's first text waits for it.
    nb::FontConfigurationReader fontConfiguration;
    // A write beyond a file-size limit then fails with a message instead of killing the editor.
    nb::IgnoreFileSizeLimitSignal();
    // The editor's own arguments are read first, as the system gives them; Qt gets only its
    // options, so that it takes no look file for one of them.
    const std::vector<std::filesystem::path> arguments = nb::ProgramArguments(argc, argv);
    const nb::ui::CommandLine commandLine = nb::ui::ReadCommandLine(arguments);
    // Add to Steam from a terminal needs no window, nor a display.
    if (commandLine.Steam != nb::ui::SteamCommand::None)
        return RunSteamFromTerminal(commandLine.Steam);
    std::vector<char*> qtArguments{argv[0]};
    // On Windows the list comes from the UTF-16 command line; it stands for argv as long as
    // the two agree in length.
    if (arguments.size() + 1 == static_cast<std::size_t>(argc))
        for (const std::size_t position : commandLine.QtArguments)
            qtArguments.push_back(argv[position + 1]);
    int qtCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    const bool gameMode = commandLine.GameMode || nb::ui::RunsUnderGameCompositor();
    if (gameMode)
        nb::ui::ChooseGameModeScale(qtCount, qtArguments.data());
    QApplication application(qtCount, qtArguments.data());
    fontConfiguration.Wait();
    QApplication::setApplicationName(nb::ui::ApplicationTitle());
    nb::ui::LoadThemeResources();
    nb::ui::ApplyDarkTheme();

    nb::ui::MessageBoxDialogs dialogs;
    std::filesystem::path programFolder;
    nb::ui::Guarded(dialogs, nullptr, [&] { programFolder = nb::ExecutableFolder(); });
    if (programFolder.empty())
        return 1;
    nb::ui::EditorWindows windows(nb::ExactPathText(programFolder), nb::UserPlacesFromEnvironment(),
                                  dialogs);
    nb::ui::ShowMainWindow(windows.Mainform, gameMode);
    // A look file named on the command line, as a file manager's double click names it, opens
    // in the preview once the window shows.
    if (!commandLine.LookFiles.empty()) {
        QTimer::singleShot(0, &windows.Mainform, [&windows, file = commandLine.LookFiles.front()] {
            windows.Mainform.OpenLookFile(file);
        });
    }
    return QApplication::exec();
}
