#pragma once

#include "core/Editor.h"
#include "game/GameInstallation.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace nb::test {

// The editor's costume file as the tests ship it: the seven character sections, a plain
// "Costume" section of an extra, and a comment.
extern const std::string EditorCostumesText;
// The game's costume file rendered from it: every section a plain "Costume".
extern const std::string GameCostumesText;

// The recording view, which also runs onMessage as each message is shown (while the modal box
// would be open).
class GameView : public RecordingView
{
public:
    void ShowMessage(const std::string& text) override
    {
        RecordingView::ShowMessage(text);
        if (onMessage)
            onMessage();
    }

    std::function<void()> onMessage;
};

// A program folder (costume files, pictures, the shipped originals, the multiplayer template)
// and a Wine prefix whose drive C: holds the game at C:\Games\Nebulark, as Wine lays it out.
// The registry starts without the game's key; SetRegistry adds it.
class GameFixture : public testing::Test
{
protected:
    GameFixture();

    // Writes the prefix's system.reg with the game's key holding the given value lines.
    void SetRegistry(std::string_view valueLines, std::string_view arch = "win32");
    // AppPath as a plain text value; the text is escaped as Wine escapes it.
    void SetAppPath(std::string_view appPath);

    // The view's record of a not-found message: its first line, then where the lookup looked
    // (the fixture's prefix, as WINEPREFIX chooses it) and what it could not use there.
    std::string NotFoundEvent(std::string_view firstLine, std::string_view problem = {}) const;

    std::filesystem::path GameFolder() const;
    std::filesystem::path GameCostumes() const;
    std::filesystem::path EditorCostumes() const;

    TempFolder root;
    std::filesystem::path program;
    std::filesystem::path prefix;
    GameView view;
    Editor editor;
    GameInstallation game;
};

} // namespace nb::test
