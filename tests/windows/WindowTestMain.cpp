// The window tests run real windows; without a display they use Qt's offscreen platform.
#include "ui/GameMode.h"
#include "ui/Theme.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // As the editor starts under Steam's compositor.
    if (nb::ui::RunsUnderGameCompositor())
        nb::ui::ChooseGameModeScale(argc, argv);
    QApplication application(argc, argv);
    nb::ui::LoadThemeResources();
    return RUN_ALL_TESTS();
}
