#include "savegame/SavedGameParts.h"

#include "core/Editor.h"
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::FolderListing;
using test::ReadBytes;
using test::WriteBytes;

// A saved game's text and what the Backups window shows of it.
struct SaveCase
{
    const char* name;
    std::string text;  // encoded by the real codec into the save
    std::string raw;   // when not empty, the save's bytes instead
    std::string shown; // the save's path as SAVE
};

class SavedGamePartsTest : public testing::TestWithParam<SaveCase>
{
protected:
    SavedGamePartsTest() { std::filesystem::copy_file(NB_CODEC_PATH, root / "nbcodec.exe"); }

    test::TempFolder root;
    test::RecordingView view;
    Editor editor{root.AsProgramFolder(), view};
};

TEST_P(SavedGamePartsTest, TrentsPartsAreReadThroughTheCodec)
{
    const std::filesystem::path save = root / "Saves" / "Quick save.nb.20261215-093000.bak";
    std::filesystem::create_directories(save.parent_path());
    if (GetParam().raw.empty()) {
        WriteBytes(root / "plain.ini", GetParam().text);
        ProgramLaunch encode;
        encode.Program = NB_CODEC_PATH;
        encode.Arguments = {"-e", PathText(root / "plain.ini"), PathText(save)};
        ASSERT_EQ(RunAndWait(encode, 10s, {}).ExitCode, 0);
        std::filesystem::remove(root / "plain.ini");
    } else {
        WriteBytes(save, GetParam().raw);
    }
    const std::string listing = FolderListing(root.Path());
    const std::string saveBytes = ReadBytes(save);

    const SavedGameParts worn = ReadSavedGameParts(editor, save, 10s);

    std::string shown = worn.Problem;
    for (const CharacterParts& parts : worn.Parts)
        shown += parts.Character + ": " + parts.Head + ", " + parts.Body;
    EXPECT_EQ(ReplaceAll(shown, PathText(save), "SAVE"), GetParam().shown);
    EXPECT_EQ(ReadBytes(save), saveBytes);
    // The decoded text does not stay: only the lock file is new.
    EXPECT_EQ(FolderListing(root.Path()),
              listing.empty() ? "NebularkCharacterEditor.lock"
                              : std::string(listing).insert(listing.find("Saves"),
                                                            "NebularkCharacterEditor.lock "));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavedGamePartsTest,
    testing::Values(
        SaveCase{"Player",
                 "[Game]\nchapter = 4\n[Player]\nname = Trent\nhead = br_captain_head\n"
                 "Body=pl_trent_body\n[Inventory]\nhead = medkit\n",
                 "", "Trent: br_captain_head, pl_trent_body"},
        SaveCase{"NoPlayer", "[Game]\nchapter = 4\n", "", "It holds no [Player] section."},
        SaveCase{"NotASave", "", "[Player]\nhead = x\n",
                 "It cannot be decoded: nbcodec.exe failed: nbcodec: \"SAVE\" is not an encoded "
                 "Nebulark saved game: its header is missing."}),
    [](const testing::TestParamInfo<SaveCase>& param) { return param.param.name; });

#ifndef _WIN32
// The editor's folder and the save's, named with bytes that are not UTF-8: the codec is given
// their names as they are, so it finds both files.
TEST(SavedGamePartsInFolders, WhoseNamesAreNotUtf8AreReadThroughTheCodec)
{
    test::TempFolder root;
    const std::filesystem::path program = root / "Editor \xE9t\xE9";
    const std::filesystem::path save = root / "Saves \xFF" / "Quick save.nb";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(save.parent_path());
    std::filesystem::copy_file(NB_CODEC_PATH, program / "nbcodec.exe");
    WriteBytes(root / "plain.ini", "[Player]\nhead = br_captain_head\nbody = pl_trent_body\n");
    ProgramLaunch encode;
    encode.Program = NB_CODEC_PATH;
    encode.Arguments = {"-e", ExactPathText(root / "plain.ini"), ExactPathText(save)};
    ASSERT_EQ(RunAndWait(encode, 10s, {}).ExitCode, 0);
    test::RecordingView view;
    Editor editor(ExactPathText(program), view);

    const SavedGameParts worn = ReadSavedGameParts(editor, save, 10s);

    EXPECT_EQ(worn.Problem, "");
    ASSERT_EQ(worn.Parts.size(), 1u);
    EXPECT_EQ(worn.Parts.front().Head, "br_captain_head");
}
#endif

} // namespace
} // namespace nb
