#pragma once

#include <QFont>
#include <QString>

namespace nb::ui {

// The application title: the caption of every message and error box, and the program's name.
inline QString ApplicationTitle()
{
    return QStringLiteral("Nebulark Character Editor");
}

// Makes the windows' artwork and the bundled narrow display font available (the latter is used
// where the preferred font is not installed). Once, before the first window is created.
void LoadThemeResources();

// The dark, space-faring look for everything the artwork does not cover: the menu bar, the
// message boxes and the file dialog.
void ApplyDarkTheme();

enum class FontStyle { Regular, Bold, BoldItalic };

// The windows' display font at a character height in pixels.
QFont DisplayFont(int pixelHeight, FontStyle style = FontStyle::Regular);

} // namespace nb::ui
