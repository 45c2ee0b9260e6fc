#pragma once

#include <QSize>

namespace nb::ui {

// Game Mode: the editor as the one window that a console-like compositor shows (Steam's in a
// Steam Deck's Game Mode shows one window at a time). The main window is then shown full
// screen and the other windows open inside it as panels (see GameModeFrame).

// Whether the environment says that Steam's compositor runs the editor: it sets
// XDG_CURRENT_DESKTOP to "gamescope" and GAMESCOPE_WAYLAND_DISPLAY for every program it starts.
bool RunsUnderGameCompositor();

// The smallest text a panel shows, in pixels: legible on the Steam Deck's screen.
inline constexpr int GameModeSmallestText = 12;

// The main window's size at 100 %, its menu bar included (taller than any style draws it), from
// which its whole scale factor is chosen.
inline constexpr QSize GameModeContentSize{646, 521 + 40};

// The largest whole factor by which content fits on screen; 1 when even 1 does not.
int WholeScaleFactor(QSize screen, QSize content);

// In Game Mode, before the application is made: the whole factor for the primary screen becomes
// Qt's scale factor, so that the windows are drawn that much larger, crisp. The screen is
// measured by a short-lived application of its own, with its own copy of Qt's arguments. A
// factor the player chose (QT_SCALE_FACTOR) is kept.
void ChooseGameModeScale(int argc, char** argv);

} // namespace nb::ui
