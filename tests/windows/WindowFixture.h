#pragma once

#include "support/TempFolder.h"
#include "ui/ClickLabel.h"
#include "ui/EditorWindows.h"
#include "ui/GameMode.h"
#include "ui/PictureBox.h"
#include "ui/SilentDialogs.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace nb::ui::test {

// A game whose registry key holds a Linux path, as a prefix may have it.
void InstallGame(const std::filesystem::path& winePrefix, const std::filesystem::path& game);

// The editor's windows over a copy of the built program folder, so a test may change files.
class WindowTest : public testing::Test
{
protected:
    WindowTest();

    // Creates the windows, running the start-up as the program does, and shows the main window,
    // in Game Mode when the environment says so (the window tests' second run) or when asked.
    void Start();
    void Start(bool gameMode);
    // The same with other boxes than the recorder (the real ones, answered by clicks).
    void Start(bool gameMode, Dialogs& boxes);

    // Whether this run shows the editor in Game Mode: the other windows open as panels inside
    // the main window.
    static bool InGameMode() { return RunsUnderGameCompositor(); }
    // The window that the keys and clicks meant for widget go to: its own, or in Game Mode the
    // main window's.
    static QWindow* WindowOf(QWidget& widget);
    // Whether window (a window of its own, or a panel in Game Mode) has the keyboard, soon.
    static bool HasKeyboard(QWidget& window);
    // window stands beside the main window as it should: on the desktop a window of its own of
    // that type, kept above the main window; in Game Mode a panel inside the main window.
    void ExpectBesideMainWindow(QWidget& window, Qt::WindowType type);
    // window opened centred on the main window (a panel: on the screen it fills, its caption's
    // strip above it).
    void ExpectCentredOnMainWindow(QWidget& window);
    // Centred on the main window as ExpectCentredOnMainWindow, but a picker's panel in Game Mode
    // lies beside the character, centred top to bottom, so that a part tried on is seen.
    void ExpectPlacedOnMainWindow(QWidget& window);
    // Where the main window shows the character, tried-on mark included, in its coordinates.
    QRect CharacterInMainWindow();

    template <typename T = QWidget> T* Find(QWidget& window, const char* name)
    {
        auto* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks as a user does: a press and release sent to the widget's top-level window at the
    // point (in the widget's coordinates; its centre by default), so Qt finds the widget under
    // it. Whatever lies over the widget there takes the click.
    void Click(QWidget* widget);
    void ClickAt(QWidget* widget, QPoint point);
    void ChooseCharacter(const char* menuCaption);
    // The editor's window of that object name ("HeadForm"), made if it was not yet; null for
    // another name.
    QWidget* WindowNamed(std::string_view objectName);
    QString PageLabel(PickerForm& picker);
    // The slots of the page shown that wear the keyboard's ring, e.g. "7".
    static QString RingedSlots(PickerForm& picker);
    // A not-found message: its first line, then where the editor looked (winePrefix).
    QString NotFoundIn(const char* firstLine) const;

    nb::test::TempFolder program;
    std::filesystem::path winePrefix = program / "no-game-prefix";
    SilentDialogs dialogs;
    std::unique_ptr<EditorWindows> windows;
};

} // namespace nb::ui::test
