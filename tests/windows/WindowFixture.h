#pragma once

#include "support/TempFolder.h"
#include "ui/ClickLabel.h"
#include "ui/EditorWindows.h"
#include "ui/PictureBox.h"
#include "windows/RecordingDialogs.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace nb::ui::test {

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
    void Click(QWidget* widget);
    void ChooseCharacter(const char* menuCaption);
    QString PageLabel(PickerForm& picker);

    nb::test::TempFolder program;
    std::filesystem::path winePrefix = program / "no-game-prefix";
    RecordingDialogs dialogs;
    std::unique_ptr<EditorWindows> windows;
};

} // namespace nb::ui::test
