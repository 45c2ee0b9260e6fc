#pragma once

#include "support/TempFolder.h"
#include "ui/ClickLabel.h"
#include "ui/EditorWindows.h"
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

    // Creates the windows, running the start-up as the program does.
    void Start();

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
    // A not-found message: its first line, then where the editor looked (winePrefix).
    QString NotFoundIn(const char* firstLine) const;

    nb::test::TempFolder program;
    std::filesystem::path winePrefix = program / "no-game-prefix";
    SilentDialogs dialogs;
    std::unique_ptr<EditorWindows> windows;
};

} // namespace nb::ui::test
