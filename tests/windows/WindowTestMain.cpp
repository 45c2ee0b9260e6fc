// The window tests run real windows; without a display they use Qt's offscreen platform.
#include "ui/GameMode.h"
#include "ui/Theme.h"

#include <QApplication>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // --game-mode: the environment Steam's compositor gives the programs it runs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game-mode") == 0) {
            qputenv("XDG_CURRENT_DESKTOP", "gamescope");
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    // As the editor starts under Steam's compositor.
    if (nb::ui::RunsUnderGameCompositor())
        nb::ui::ChooseGameModeScale(argc, argv);
    QApplication application(argc, argv);
    nb::ui::LoadThemeResources();
    return RUN_ALL_TESTS();
}
