// Add to Steam and Remove from Steam over a real Steam tree in a temporary home: the native
// and the Flatpak Steam, several users, lists with other entries, damaged lists, and a real
// child process standing in for a running Steam.
#include "core/BinaryVdf.h"
#include "core/SteamShortcuts.h"
#include "game/EditorLaunch.h"
#include "game/SteamArtwork.h"
#include "game/SteamEntry.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/RunningProgram.h"
#include "support/ErrorOf.h"
#include "support/Fixtures.h"
#include "support/StandInProgram.h"
#include "support/StoppableProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::DatedBackups;
using test::ErrorOf;
using test::FixtureText;
using test::ReadBytes;
using test::WriteBytes;

const std::string OtherEntries = FixtureText("shortcuts/other-entries.vdf");

// A program named as Steam's client, in a folder, until the test ends.
class RunningProgram
{
public:
    RunningProgram(const std::filesystem::path& program, const std::filesystem::path& stop)
        : m_running(Launch(program, stop), stop)
    {
        for (int i = 0; i < 200 && !IsProgramRunningIn("steam", program.parent_path()); ++i)
            std::this_thread::sleep_for(25ms);
    }

private:
    static ProgramLaunch Launch(const std::filesystem::path& program,
                                const std::filesystem::path& stop)
    {
        std::filesystem::create_directories(program.parent_path());
        test::WriteStandIn(program, {"wait-for " + PathText(stop)});
        ProgramLaunch launch;
        launch.Program = program;
        return launch;
    }

    test::StoppableProgram m_running;
};

class AddToSteamTest : public testing::Test
{
protected:
    AddToSteamTest()
    {
        // The portable build as unpacked: its start script above the program folder.
        std::filesystem::create_directories(program / SteamArtworkFolder);
        WriteBytes(portable / "nebulark-character-editor", "#!/bin/sh\n");
        for (const SteamPicture& picture : SteamPictures)
            WriteBytes(program / SteamArtworkFolder / picture.Shipped, Shipped(picture));
        request.Places.Home = home;
        request.Places.DataHome = home / ".local" / "share";
        request.ProgramFolder = program;
        request.FlatpakPrefix = root / "app";
    }

    static std::string Shipped(const SteamPicture& picture)
    {
        return "picture " + std::string(picture.Shipped);
    }

    // A user of the Steam folder, with this list (none: no config folder yet).
    std::filesystem::path User(const std::filesystem::path& steam, const std::string& id,
                               const std::optional<std::string>& list = std::nullopt)
    {
        const std::filesystem::path user = steam / "userdata" / id;
        std::filesystem::create_directories(user);
        if (list) {
            std::filesystem::create_directories(user / "config");
            WriteBytes(user / "config" / "shortcuts.vdf", *list);
        }
        return user / "config";
    }

    // Every file below the home folder with its bytes, but for a Steam's programs.
    std::map<std::filesystem::path, std::string> Tree() const
    {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            if (entry.is_regular_file() && entry.path().parent_path().filename() != "ubuntu12_32")
                files[entry.path()] = ReadBytes(entry.path());
        return files;
    }

    std::uint32_t Id() const
    {
        SteamShortcut ours;
        ours.AppName = "Nebulark Character Editor";
        ours.Exe = PathText(portable / "nebulark-character-editor");
        return SteamShortcutId(ours);
    }

    // The pictures of the entry with this id in the config folder, and their bytes.
    static std::map<std::filesystem::path, std::string>
    Pictures(const std::filesystem::path& config, std::uint32_t id)
    {
        std::map<std::filesystem::path, std::string> pictures;
        for (const SteamPicture& picture : SteamPictures) {
            const std::filesystem::path file = SteamPictureFile(config / "grid", id, picture);
            if (std::filesystem::exists(file))
                pictures[file] = ReadBytes(file);
        }
        return pictures;
    }

    std::map<std::filesystem::path, std::string>
    ShippedPictures(const std::filesystem::path& config)
    {
        std::map<std::filesystem::path, std::string> pictures;
        for (const SteamPicture& picture : SteamPictures)
            pictures[SteamPictureFile(config / "grid", Id(), picture)] = Shipped(picture);
        return pictures;
    }

    // The list as Debian's python3-vdf reads it: the names of its entries in their order.
    static void ExpectReadsElsewhere(const std::filesystem::path& list,
                                     const std::vector<std::string>& names)
    {
        ProgramLaunch check;
        check.Program = "/usr/bin/python3";
        check.Arguments = {NB_SOURCE_DIR "/tests/game/read-shortcuts.py", PathText(list)};
        check.Arguments.insert(check.Arguments.end(), names.begin(), names.end());
        const ProgramOutcome outcome = RunAndWait(check, 30s, {});
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Reason;
    }

    test::TempFolder root;
    const std::filesystem::path home = root / "home";
    const std::filesystem::path native = home / ".local" / "share" / "Steam";
    const std::filesystem::path flatpak =
        home / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
    const std::filesystem::path portable = root / "NebularkCharacterEditor-linux-x86_64";
    const std::filesystem::path program = portable / "lib" / "nebulark-character-editor";
    SteamRequest request;
};

// Users of the native Steam (one without a config folder yet) and of the Flatpak's get the
// entry and its pictures; every other entry stays byte for byte, each changed list is kept
// first as a dated backup, the message names them all, and another reader reads the lists.
TEST_F(AddToSteamTest, EveryUserOfEitherSteamGetsTheEntryAndItsPictures)
{
    const std::filesystem::path first = User(native, "1001", OtherEntries);
    const std::filesystem::path second = User(native, "1002");
    const std::filesystem::path third =
        User(flatpak, "3003", FixtureText("shortcuts/empty-list.vdf"));
    User(native, "0", OtherEntries); // before anyone signs in: not a user
    // ~/.steam/steam leads to the same Steam, which counts once.
    std::filesystem::create_directories(home / ".steam");
    std::filesystem::create_directory_symlink(native, home / ".steam" / "steam");

    const SteamOutcome outcome = AddToSteam(request);

    ASSERT_TRUE(outcome.Done) << outcome.Message;
    const std::string list = ReadBytes(first / "shortcuts.vdf");
    // The old entries, then the new one, then the ends of the list and of the file.
    EXPECT_EQ(list.substr(0, OtherEntries.size() - 2),
              OtherEntries.substr(0, OtherEntries.size() - 2));
    ASSERT_EQ(DatedBackups(first / "shortcuts.vdf").size(), 1u);
    const std::filesystem::path backup = DatedBackups(first / "shortcuts.vdf").front();
    EXPECT_EQ(ReadBytes(backup), OtherEntries);
    EXPECT_TRUE(DatedBackups(second / "shortcuts.vdf").empty());
    EXPECT_EQ(ReadBytes(native / "userdata" / "0" / "config" / "shortcuts.vdf"), OtherEntries);
    for (const std::filesystem::path& config : {first, second, third})
        EXPECT_EQ(Pictures(config, Id()), ShippedPictures(config)) << config;

    ExpectReadsElsewhere(first / "shortcuts.vdf", {"Star Pilots", "Old Launcher", "Other Flatpak",
                                                   "Nebulark Character Editor"});
    ExpectReadsElsewhere(second / "shortcuts.vdf", {"Nebulark Character Editor"});
    ExpectReadsElsewhere(third / "shortcuts.vdf", {"Nebulark Character Editor"});
    const std::vector<VdfNode> file = ReadBinaryVdf(ReadBytes(second / "shortcuts.vdf"));
    const VdfNode& entry = FindVdfEntry(file, "shortcuts")->Children.at(0);
    EXPECT_EQ(FindVdfEntry(entry.Children, "Exe")->Value,
              "\"" + PathText(portable / "nebulark-character-editor") + "\"");
    // Named as the Steam folder was found first, through the link.
    EXPECT_EQ(FindVdfEntry(entry.Children, "icon")->Value,
              PathText(SteamPictureFile(home / ".steam" / "steam" / "userdata" / "1002" / "config" /
                                            "grid",
                                        Id(), SteamPictures.back())));

    const std::string id = std::to_string(Id());
    EXPECT_EQ(
        outcome.Message,
        "Nebulark Character Editor is in Steam's list of games for 3 Steam users. Steam "
        "shows it once it starts again, and starts the editor with --game-mode."
        "\n\nUser 1001 (~/.steam/steam):"
        "\n  ~/.steam/steam/userdata/1001/config/shortcuts.vdf: written; the file before kept as " +
            PathText(backup.filename()) +
            "\n  pictures in ~/.steam/steam/userdata/1001/config/grid: " + id + "p.png, " + id +
            ".png, " + id + "_hero.png, " + id + "_logo.png, " + id +
            "_icon.png written"
            "\n\nUser 1002 (~/.steam/steam):"
            "\n  ~/.steam/steam/userdata/1002/config/shortcuts.vdf: written, new"
            "\n  pictures in ~/.steam/steam/userdata/1002/config/grid: " +
            id + "p.png, " + id + ".png, " + id + "_hero.png, " + id + "_logo.png, " + id +
            "_icon.png written"
            "\n\nUser 3003 (~/.var/app/com.valvesoftware.Steam/.local/share/Steam):"
            "\n  ~/.var/app/com.valvesoftware.Steam/.local/share/Steam/userdata/3003/config/"
            "shortcuts.vdf: written; the file before kept as " +
            PathText(DatedBackups(third / "shortcuts.vdf").at(0).filename()) +
            "\n  pictures in ~/.var/app/com.valvesoftware.Steam/.local/share/Steam/userdata/"
            "3003/config/grid: " +
            id + "p.png, " + id + ".png, " + id + "_hero.png, " + id + "_logo.png, " + id +
            "_icon.png written");
}

// Added again, nothing changes and no backup is kept; a picture the player replaced is put
// back, the player's kept as a dated backup.
TEST_F(AddToSteamTest, AddingAgainWritesOnlyWhatDiffers)
{
    const std::filesystem::path config = User(native, "1001", OtherEntries);
    ASSERT_TRUE(AddToSteam(request).Done);
    const auto before = Tree();

    const SteamOutcome again = AddToSteam(request);
    EXPECT_EQ(Tree(), before);
    EXPECT_NE(again.Message.find("shortcuts.vdf: unchanged\n  pictures in "), std::string::npos)
        << again.Message;

    const std::filesystem::path hero = SteamPictureFile(config / "grid", Id(), SteamPictures[2]);
    WriteBytes(hero, "the player's own hero");
    const SteamOutcome replaced = AddToSteam(request);
    EXPECT_EQ(ReadBytes(hero), Shipped(SteamPictures[2]));
    ASSERT_EQ(DatedBackups(hero).size(), 1u);
    EXPECT_EQ(ReadBytes(DatedBackups(hero).front()), "the player's own hero");
    EXPECT_NE(replaced.Message.find("grid: " + std::to_string(Id()) +
                                    "_hero.png written; the pictures before kept as " +
                                    PathText(DatedBackups(hero).front().filename())),
              std::string::npos)
        << replaced.Message;
}

// The player added the editor by hand before: Steam gave the entry an id of its own, with
// pictures under it. The entry is updated in place (its tags and hidden flag kept), takes the
// editor's id, and the old pictures go, the player's kept as a dated backup.
TEST_F(AddToSteamTest, AnEntryAddedByHandIsUpdatedAndTakesTheEditorsId)
{
    std::vector<VdfNode> file = ReadBinaryVdf(OtherEntries);
    FindVdfEntry(file, "shortcuts")
        ->Children.push_back(VdfMapEntry(
            "3",
            {VdfInt32Entry("appid", -123), VdfTextEntry("AppName", "nebulark-character-editor"),
             VdfTextEntry("Exe", "\"" + PathText(portable / "nebulark-character-editor") + "\""),
             VdfInt32Entry("IsHidden", 1), VdfMapEntry("tags", {VdfTextEntry("0", "Tools")})}));
    const std::filesystem::path config = User(native, "1001", WriteBinaryVdf(file));
    const std::filesystem::path old = config / "grid" / "4294967173p.png";
    std::filesystem::create_directories(old.parent_path());
    WriteBytes(old, "the player's portrait");

    ASSERT_TRUE(AddToSteam(request).Done);

    const std::vector<VdfNode> now = ReadBinaryVdf(ReadBytes(config / "shortcuts.vdf"));
    const std::vector<VdfNode>& list = FindVdfEntry(now, "shortcuts")->Children;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(VdfInt32Of(*FindVdfEntry(list[3].Children, "appid")),
              static_cast<std::int32_t>(Id()));
    EXPECT_EQ(VdfInt32Of(*FindVdfEntry(list[3].Children, "IsHidden")), 1);
    EXPECT_EQ(FindVdfEntry(list[3].Children, "tags")->Children.at(0).Value, "Tools");
    EXPECT_FALSE(std::filesystem::exists(old));
    ASSERT_EQ(DatedBackups(old).size(), 1u);
    EXPECT_EQ(ReadBytes(DatedBackups(old).front()), "the player's portrait");
    EXPECT_EQ(Pictures(config, Id()), ShippedPictures(config));
}

// A list that cannot be read as a binary key-value file refuses both commands for every user:
// nothing is written anywhere, and the message names the file and the damage.
TEST_F(AddToSteamTest, ADamagedListRefusesTheCommandWithNothingWritten)
{
    const struct
    {
        const char* fixture;
        const char* damage;
    } cases[] = {
        {"empty.vdf", "it is damaged at byte 0: the file ends before its end mark"},
        {"cut-in-text.vdf",
         "it is damaged at byte 34: the file ends inside the text of \"AppName\""},
        {"unknown-type.vdf", "it is damaged at byte 134: 0x09 is not the type of an entry"},
        {"text-form.vdf", "it is damaged at byte 0: 0x22 is not the type of an entry"},
        {"map-without-end.vdf",
         "it is damaged at byte 415: the file ends before the end of the map \"0\""},
        {"bytes-after-end.vdf",
         "it is damaged at byte 418: 2 bytes follow the end of the file's entries"},
        {"nested-too-deep.vdf", "it is damaged at byte 203: maps are nested deeper than 64"},
        {"no-shortcuts-list.vdf", "it holds no \"shortcuts\" list"},
    };
    User(native, "1001", OtherEntries);
    ASSERT_TRUE(AddToSteam(request).Done);
    for (const auto& c : cases) {
        const std::filesystem::path damaged =
            User(flatpak, "2002", FixtureText(std::string("shortcuts/") + c.fixture)) /
            "shortcuts.vdf";
        const auto before = Tree();
        const std::string expected = "Cannot read \"" + PathText(damaged) +
                                     "\" as Steam's list of games: " + c.damage +
                                     ". Nothing was written.";
        EXPECT_EQ(ErrorOf([&] { AddToSteam(request); }), expected);
        EXPECT_EQ(ErrorOf([&] { RemoveFromSteam(request); }), expected);
        EXPECT_EQ(Tree(), before) << c.fixture;
    }

    // Far larger than any list: refused before it is read.
    const std::filesystem::path huge = User(flatpak, "2002", "") / "shortcuts.vdf";
    std::filesystem::resize_file(huge, std::uintmax_t{17} << 20);
    const auto before = Tree();
    EXPECT_EQ(ErrorOf([&] { AddToSteam(request); }),
              "\"" + PathText(huge) + "\" is too large (17825792 bytes). Nothing was written.");
    EXPECT_EQ(Tree(), before);
}

// A list that cannot be replaced (made read-only) stops the command before any file is put in
// place: the users before it keep their lists, and no backup or temporary file stays behind.
TEST_F(AddToSteamTest, AListThatCannotBeReplacedLeavesEveryUsersFilesAsTheyWere)
{
    User(native, "1001", OtherEntries);
    User(native, "1002");
    const std::filesystem::path locked = User(native, "1003", OtherEntries) / "shortcuts.vdf";
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const auto before = Tree();

    EXPECT_EQ(ErrorOf([&] { AddToSteam(request); }),
              "Cannot create file \"" + PathText(locked) +
                  "\". The file is read-only, so it was left as it is; make it writable to let "
                  "the editor change it.");
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(test::FolderListing(native / "userdata" / "1001" / "config"), "shortcuts.vdf");
    EXPECT_EQ(test::FolderListing(native / "userdata" / "1002"), "");
}

// While Steam runs (of either folder) both commands are refused: it writes the list when it
// exits. A program of that name elsewhere is not Steam.
TEST_F(AddToSteamTest, WhileSteamRunsNothingIsWritten)
{
    User(native, "1001", OtherEntries);
    User(flatpak, "2002");
    int run = 0;
    for (const std::filesystem::path& steam : {native, flatpak}) {
        const RunningProgram running(steam / "ubuntu12_32" / "steam",
                                     root / ("stop-" + std::to_string(++run)));
        const auto before = Tree();
        const std::string refusal = "Steam is running (" + ShownPath(steam, home) +
                                    "). Close Steam (Steam > Exit), then choose ";
        const SteamOutcome add = AddToSteam(request);
        EXPECT_FALSE(add.Done);
        EXPECT_EQ(add.Message, refusal +
                                   "Add to Steam again: Steam writes its list of games when it "
                                   "exits, which would undo the change. Nothing was written.");
        const SteamOutcome remove = RemoveFromSteam(request);
        EXPECT_FALSE(remove.Done);
        EXPECT_TRUE(remove.Message.starts_with(refusal + "Remove from Steam again"))
            << remove.Message;
        EXPECT_EQ(Tree(), before);
    }
    const RunningProgram elsewhere(root / "other" / "steam", root / "stop-other");
    EXPECT_TRUE(AddToSteam(request).Done);
}

TEST_F(AddToSteamTest, WithoutASteamUserNothingIsWritten)
{
    std::filesystem::create_directories(native / "userdata" / "0");
    const SteamOutcome outcome = AddToSteam(request);
    EXPECT_FALSE(outcome.Done);
    EXPECT_TRUE(outcome.Message.starts_with("Steam was not found: no Steam folder with a user"))
        << outcome.Message;
    EXPECT_FALSE(std::filesystem::exists(native / "userdata" / "0" / "config"));
}

// Removed, the list is again the one before (the other entries byte for byte), kept first as a
// dated backup; the pictures go, one the player replaced kept as a backup. A second time there
// is nothing to remove and nothing is written.
TEST_F(AddToSteamTest, RemovingTakesTheEntryAndItsPicturesAway)
{
    const std::filesystem::path config = User(native, "1001", OtherEntries);
    const std::filesystem::path other = User(flatpak, "2002");
    ASSERT_TRUE(AddToSteam(request).Done);
    const std::filesystem::path logo = SteamPictureFile(config / "grid", Id(), SteamPictures[3]);
    WriteBytes(logo, "the player's logo");
    const std::string added = ReadBytes(config / "shortcuts.vdf");

    const SteamOutcome outcome = RemoveFromSteam(request);

    ASSERT_TRUE(outcome.Done) << outcome.Message;
    EXPECT_EQ(ReadBytes(config / "shortcuts.vdf"), OtherEntries);
    ASSERT_EQ(DatedBackups(config / "shortcuts.vdf").size(), 2u);
    EXPECT_EQ(ReadBytes(DatedBackups(config / "shortcuts.vdf").back()), added);
    EXPECT_TRUE(Pictures(config, Id()).empty());
    EXPECT_TRUE(Pictures(other, Id()).empty());
    ASSERT_EQ(DatedBackups(logo).size(), 1u);
    EXPECT_EQ(ReadBytes(DatedBackups(logo).front()), "the player's logo");
    EXPECT_EQ(ReadBinaryVdf(ReadBytes(other / "shortcuts.vdf")), EmptySteamShortcuts());
    EXPECT_NE(outcome.Message.find("was taken out of Steam's list of games for 2 Steam users."),
              std::string::npos)
        << outcome.Message;
    EXPECT_NE(outcome.Message.find("_icon.png removed; kept as " +
                                   PathText(DatedBackups(logo).front().filename())),
              std::string::npos)
        << outcome.Message;

    const auto before = Tree();
    EXPECT_EQ(RemoveFromSteam(request).Message,
              "Nebulark Character Editor is not in the list of games of any Steam user. Nothing "
              "was changed.");
    EXPECT_EQ(Tree(), before);
}

// The entry starts the editor as it is installed, told by where its program folder lies.
TEST(EditorLaunch, TheEntryStartsTheEditorTheWayItIsInstalled)
{
    test::TempFolder root;
    const std::filesystem::path lib = std::filesystem::path("lib") / "nebulark-character-editor";
    for (const char* install : {"portable", "debian/usr", "app"})
        std::filesystem::create_directories(root / install / lib);
    WriteBytes(root / "portable" / "nebulark-character-editor", "#!/bin/sh\n");
    std::filesystem::create_directories(root / "debian" / "usr" / "bin");
    std::filesystem::create_symlink("../lib/nebulark-character-editor/NebularkCharacterEditor",
                                    root / "debian" / "usr" / "bin" / "nebulark-character-editor");
    std::filesystem::create_directories(root / "build" / "editor");

    const struct
    {
        std::filesystem::path folder;
        EditorLaunch launch;
    } cases[] = {
        {root / "portable" / lib / "", {root / "portable" / "nebulark-character-editor", "", ""}},
        {root / "debian" / "usr" / lib,
         {root / "debian" / "usr" / "bin" / "nebulark-character-editor", "", ""}},
        {root / "app" / lib / "",
         {"/usr/bin/flatpak", "run net.nebulark.CharacterEditor", "net.nebulark.CharacterEditor"}},
        {root / "build" / "editor" / "",
         {root / "build" / "editor" / "NebularkCharacterEditor", "", ""}},
    };
    for (const auto& c : cases) {
        const EditorLaunch launch = EditorLaunchOf(c.folder, root / "app");
        EXPECT_EQ(launch.Program, c.launch.Program) << c.folder;
        EXPECT_EQ(launch.Arguments, c.launch.Arguments) << c.folder;
        EXPECT_EQ(launch.FlatpakAppId, c.launch.FlatpakAppId) << c.folder;
    }
}

} // namespace
} // namespace nb
