#include "ui/GameMode.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace nb::ui {

bool RunsUnderGameCompositor()
{
    // A list of desktops, separated by colons, as the XDG rules have it.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QStringLiteral("gamescope"), Qt::CaseInsensitive) ||
           !qEnvironmentVariableIsEmpty("GAMESCOPE_WAYLAND_DISPLAY");
}

int WholeScaleFactor(QSize screen, QSize content)
{
    if (content.isEmpty())
        return 1;
    return std::max(1,
                    std::min(screen.width() / content.width(), screen.height() / content.height()));
}

void ChooseGameModeScale(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    int factor = 1;
    {
        // Qt takes the options it reads out of the list it is given.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        const QGuiApplication measuring(count, arguments.data());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            factor = WholeScaleFactor(screen->size(), GameModeContentSize);
    }
    if (factor > 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
}

} // namespace nb::ui
