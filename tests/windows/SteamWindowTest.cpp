// File > Add to Steam… and Remove from Steam, clicked in the menus over a temporary Steam
// folder, with the pictures the build drew.
#include "core/BinaryVdf.h"
#include "game/SteamArtwork.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QMenu>
#include <QMenuBar>

namespace nb::ui::test {
namespace {

class SteamWindowTest : public WindowTest
{
protected:
    // The editor's windows for a player whose home holds a Steam with one user.
    void StartWithSteam()
    {
        std::filesystem::create_directories(config.parent_path());
        UserPlaces places;
        places.WinePrefix = winePrefix;
        places.Home = home.Path();
        places.DataHome = home / ".local/share";
        windows = std::make_unique<EditorWindows>(program.AsProgramFolder(), places, dialogs);
        windows->Mainform.show();
    }

    // Opens File by a click on its title in the menu bar, then clicks the item in the menu.
    void ClickFileItem(const char* name)
    {
        QMenuBar* bar = windows->Mainform.menuBar();
        auto* file = Find<QMenu>(windows->Mainform, "FileMenu");
        auto* item = Find<QAction>(windows->Mainform, name);
        ClickAt(bar, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 5000));
        ClickAt(file, file->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([file] { return !file->isVisible(); }, 5000));
    }

    nb::test::TempFolder home;
    std::filesystem::path config = home / ".local/share/Steam/userdata/1001/config";
};

// The entry is added with the build's pictures and the message names the list; Remove takes
// both away again.
TEST_F(SteamWindowTest, AddToSteamAndRemoveFromSteamFromTheFileMenu)
{
    StartWithSteam();

    ClickFileItem("AddToSteam");

    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages.front().contains(
        "~/.local/share/Steam/userdata/1001/config/shortcuts.vdf: written, new"))
        << dialogs.messages.front().toStdString();
    const std::vector<VdfNode> list = ReadBinaryVdf(nb::test::ReadBytes(config / "shortcuts.vdf"));
    ASSERT_EQ(FindVdfEntry(list, "shortcuts")->Children.size(), 1u);
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(config / "grid")) {
        const std::string name = entry.path().filename().string();
        for (const SteamPicture& picture : SteamPictures)
            if (name.ends_with(std::string(picture.Suffix) + ".png") &&
                nb::test::ReadBytes(entry.path()) ==
                    nb::test::ReadBytes(program / std::string(SteamArtworkFolder) /
                                        std::string(picture.Shipped)))
                ++pictures;
    }
    EXPECT_EQ(pictures, SteamPictures.size());

    ClickFileItem("RemoveFromSteam");

    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages.back().startsWith(
        "Nebulark Character Editor was taken out of Steam's list of games for 1 Steam user."))
        << dialogs.messages.back().toStdString();
    EXPECT_TRUE(
        FindVdfEntry(ReadBinaryVdf(nb::test::ReadBytes(config / "shortcuts.vdf")), "shortcuts")
            ->Children.empty());
    EXPECT_TRUE(std::filesystem::is_empty(config / "grid"));
}

// Without a Steam the player is told so, and nothing is made.
TEST_F(SteamWindowTest, WithoutSteamTheMenuItemSaysSo)
{
    Start();
    ClickFileItem("AddToSteam");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith("Steam was not found"));
}

} // namespace
} // namespace nb::ui::test
