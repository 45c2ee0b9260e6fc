#include "core/SteamShortcuts.h"

#include "support/ErrorOf.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;
using test::FixtureText;

SteamShortcut Editor()
{
    return {"Nebulark Character Editor",
            "/opt/nb/nebulark-character-editor",
            "/opt/nb",
            "--game-mode",
            "/grid/icon.png",
            ""};
}

// The bytes of each entry of the list, without its key.
std::vector<std::string> EntryBytes(const std::vector<VdfNode>& file)
{
    std::vector<std::string> bytes;
    for (VdfNode entry : FindVdfEntry(file, "shortcuts")->Children) {
        entry.Key.clear();
        bytes.push_back(WriteBinaryVdf({entry}));
    }
    return bytes;
}

std::vector<std::string> Keys(const std::vector<VdfNode>& file)
{
    std::vector<std::string> keys;
    for (const VdfNode& entry : FindVdfEntry(file, "shortcuts")->Children)
        keys.push_back(entry.Key);
    return keys;
}

// The id is the one Steam computes from the quoted Exe and the name (the same as
// zlib.crc32(b'"/opt/nb/nebulark-character-editor"Nebulark Character Editor') | 1 << 31).
TEST(SteamShortcuts, TheIdIsComputedFromTheEntryAndStable)
{
    EXPECT_EQ(SteamShortcutId(Editor()), 0xA891AD90u);
    SteamShortcut moved = Editor();
    moved.Exe = "/home/deck/nb/nebulark-character-editor";
    EXPECT_NE(SteamShortcutId(moved), SteamShortcutId(Editor()));
    moved = Editor();
    moved.LaunchOptions = "other";
    EXPECT_EQ(SteamShortcutId(moved), SteamShortcutId(Editor()));
}

// Added to a list of other entries: each of them stays byte for byte, the new one comes last
// under the next number with Steam's keys, and a second merge changes nothing.
TEST(SteamShortcuts, AddingKeepsEveryOtherEntryAndTakesTheNextNumber)
{
    const std::string before = FixtureText("shortcuts/other-entries.vdf");
    std::vector<VdfNode> file = ReadBinaryVdf(before);
    const std::vector<std::string> others = EntryBytes(file);

    EXPECT_TRUE(MergeSteamShortcut(file, Editor()).empty());

    std::vector<std::string> now = EntryBytes(file);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + 3), others);
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"0", "1", "2", "3"}));
    const VdfNode& added = FindVdfEntry(file, "shortcuts")->Children.back();
    EXPECT_EQ(VdfInt32Of(*FindVdfEntry(added.Children, "appid")),
              static_cast<std::int32_t>(SteamShortcutId(Editor())));
    EXPECT_EQ(FindVdfEntry(added.Children, "Exe")->Value, "\"/opt/nb/nebulark-character-editor\"");
    EXPECT_EQ(FindVdfEntry(added.Children, "StartDir")->Value, "\"/opt/nb\"");
    EXPECT_EQ(FindVdfEntry(added.Children, "LaunchOptions")->Value, "--game-mode");
    EXPECT_EQ(FindVdfEntry(added.Children, "tags")->Type, VdfType::Map);

    const std::string once = WriteBinaryVdf(file);
    EXPECT_EQ(MergeSteamShortcut(file, Editor()),
              std::vector<std::uint32_t>{SteamShortcutId(Editor())});
    EXPECT_EQ(WriteBinaryVdf(file), once);
}

// An entry the player made for the editor by hand (Steam gave it an id of its own), with tags,
// a hidden flag and a key of a later client: found by its Exe, updated in place, everything it
// does not set kept, as is another Flatpak's entry that shares the flatpak command.
TEST(SteamShortcuts, AnEntryOfTheEditorsIsUpdatedInPlaceKeepingWhatItDoesNotSet)
{
    std::vector<VdfNode> file = ReadBinaryVdf(FixtureText("shortcuts/other-entries.vdf"));
    std::vector<VdfNode>& list = FindVdfEntry(file, "shortcuts")->Children;
    list.insert(list.begin() + 1,
                VdfMapEntry("9", {VdfInt32Entry("appid", -123), VdfTextEntry("appname", "NB"),
                                  VdfTextEntry("exe", "\"/opt/nb/nebulark-character-editor\""),
                                  VdfTextEntry("LaunchOptions", "--old"),
                                  VdfInt32Entry("IsHidden", 1), VdfTextEntry("SortAs", "nb"),
                                  VdfMapEntry("tags", {VdfTextEntry("0", "Tools")})}));
    const std::vector<std::string> before = EntryBytes(file);

    EXPECT_EQ(MergeSteamShortcut(file, Editor()), std::vector<std::uint32_t>{0xFFFFFF85u});

    const std::vector<std::string> now = EntryBytes(file);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], before[0]);
    EXPECT_EQ(now[2], before[2]);
    EXPECT_EQ(now[3], before[3]);
    const VdfNode& updated = list[1];
    std::vector<std::string> keys;
    for (const VdfNode& child : updated.Children)
        keys.push_back(child.Key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"appid", "appname", "exe", "LaunchOptions", "IsHidden",
                                        "SortAs", "tags", "StartDir", "icon", "FlatpakAppID"}));
    EXPECT_EQ(FindVdfEntry(updated.Children, "AppName")->Value, "Nebulark Character Editor");
    EXPECT_EQ(FindVdfEntry(updated.Children, "LaunchOptions")->Value, "--game-mode");
    EXPECT_EQ(VdfInt32Of(*FindVdfEntry(updated.Children, "IsHidden")), 1);
    EXPECT_EQ(FindVdfEntry(updated.Children, "tags")->Children.at(0).Value, "Tools");

    SteamShortcut flatpak = Editor();
    flatpak.Exe = "/usr/bin/flatpak";
    flatpak.FlatpakAppId = "net.nebulark.CharacterEditor";
    EXPECT_FALSE(IsSteamShortcutOf(list[3], flatpak)); // org.example.Other
}

// Removed, the editor's entries go and those after them are numbered again, their contents as
// they were; a list without one is left as it is.
TEST(SteamShortcuts, RemovingTakesTheEditorsEntriesAndNumbersTheRestAgain)
{
    std::vector<VdfNode> file = ReadBinaryVdf(FixtureText("shortcuts/other-entries.vdf"));
    const std::vector<std::string> others = EntryBytes(file);
    std::vector<VdfNode>& list = FindVdfEntry(file, "shortcuts")->Children;
    std::vector<VdfNode> ours = EmptySteamShortcuts();
    MergeSteamShortcut(ours, Editor());
    list.insert(list.begin(), FindVdfEntry(ours, "shortcuts")->Children.front());

    EXPECT_EQ(RemoveSteamShortcut(file, Editor()),
              std::vector<std::uint32_t>{SteamShortcutId(Editor())});

    EXPECT_EQ(EntryBytes(file), others);
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"0", "1", "2"}));
    const std::string without = WriteBinaryVdf(file);
    EXPECT_TRUE(RemoveSteamShortcut(file, Editor()).empty());
    EXPECT_EQ(WriteBinaryVdf(file), without);
}

TEST(SteamShortcuts, AFileWithoutAShortcutsListIsRefused)
{
    std::vector<VdfNode> file = ReadBinaryVdf(FixtureText("shortcuts/no-shortcuts-list.vdf"));
    EXPECT_EQ(ErrorOf([&] { MergeSteamShortcut(file, Editor()); }), "holds no \"shortcuts\" list");
    EXPECT_EQ(ErrorOf([&] { RemoveSteamShortcut(file, Editor()); }), "holds no \"shortcuts\" list");
}

} // namespace
} // namespace nb
