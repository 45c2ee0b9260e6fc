#pragma once

#include "core/Editor.h"
#include "game/GameInstallation.h"
#include "game/GamePlay.h"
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

// The system's reason when a folder stands where a file is to be written.
std::string IsADirectoryText();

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
// On Windows the registry is the real one: the game's key as the prefix's system.reg holds it
// is written below a key of the test's own in HKEY_CURRENT_USER (see MachineKeyStandIn), and a
// folder "C:\..." in it stands for the prefix's drive_c folder.
class GameFixture : public testing::Test
{
protected:
    GameFixture();
    ~GameFixture() override;

    // Writes the prefix's system.reg with the game's key holding the given value lines.
    void SetRegistry(std::string_view valueLines, std::string_view arch = "win32");
    // AppPath as a plain text value; the text is escaped as Wine escapes it.
    void SetAppPath(std::string_view appPath);
    // Writes the prefix's system.reg as it stands, or removes it.
    void WriteSystemReg(std::string_view text);
    void RemoveSystemReg();
    // AppPath as the editor reads it back after SetAppPath(appPath).
    std::string StoredAppPath(std::string_view appPath) const;

    // The view's record of a not-found message: its first line, then where the lookup looked
    // (the fixture's prefix, as WINEPREFIX chooses it) and what it could not use there. On
    // Windows the first line alone.
    std::string NotFoundEvent(std::string_view firstLine, std::string_view problem = {}) const;

    // The view's record of a save's done message: its first line, then the game's costume file
    // it wrote and the backups it names ("costumes.ini.bak, EditorCostumes.ini.<time>.bak", as
    // test::WithoutTimes shows them; none when empty).
    std::string SavedEvent(std::string_view character, std::string_view backups = {}) const;

    std::filesystem::path GameFolder() const;
    std::filesystem::path GameCostumes() const;
    std::filesystem::path EditorCostumes() const;

    // Where the game's key is looked up: the prefix, or on Windows the test's own key.
    std::filesystem::path RegistryPlace() const;
    // Places that look for the game there alone (see RegistryPlace).
    UserPlaces GamePlaces() const;

private:
    // On Windows, puts the game's key of system.reg into the test's own key.
    void MirrorRegistry() const;

protected:
    TempFolder root;
    std::filesystem::path program;
    std::filesystem::path prefix;
    GameView view;
    Editor editor;
    GameInstallation game;
    GamePlay play{editor, game};
};

} // namespace nb::test
