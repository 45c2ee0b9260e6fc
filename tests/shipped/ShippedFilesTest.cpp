// What a fresh clone ships: the pictures the build draws into the program folder, and the text
// files as they are kept in the source. The build's own copies of those are the working files of
// `make run` and may hold a player's saves.

#include "catalogue/Catalogues.h"
#include "core/CostumeFile.h"
#include "core/Editor.h"
#include "core/PartPicture.h"
#include "core/ProfileFile.h"
#include "core/TextBuffer.h"
#include "platform/Text.h"
#include "support/RecordingView.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace nb {
namespace {

const std::filesystem::path ProgramDir{NB_PROGRAM_DIR};
const std::filesystem::path ShippedDir{NB_SHIPPED_DIR};

std::string ProgramFolder()
{
    // Appending an empty path adds the trailing separator: "/a/b" becomes "/a/b/".
    return (ProgramDir / "").string();
}

class PictureFolder : public testing::TestWithParam<PartKind>
{
};

// One decodable picture per nickname, distinct from every other, and nothing else.
TEST_P(PictureFolder, HoldsExactlyOneDistinctPicturePerNickname)
{
    const PartKind kind = GetParam();
    // A set, because a nickname listed in several catalogues of one kind still has a single
    // picture.
    std::set<std::string> nicknames;
    for (const Catalogue* catalogue : AllCatalogues)
        if (catalogue->Kind == kind)
            for (const std::string& nickname : AllSlotNames(*catalogue))
                nicknames.insert(nickname);

    // Keyed by the pixels, with the first nickname that showed them as the value, so equal
    // pictures meet at one key.
    std::map<PixelWords, std::string> seen;
    for (const std::string& nickname : nicknames) {
        SCOPED_TRACE(nickname);
        const Picture picture = LoadPartPicture(ProgramFolder(), kind, nickname, 0);
        if (kind == PartKind::Head) {
            // Head pictures may have any size from 60 pixels up as long as they are square, while
            // bodies have one fixed size.
            EXPECT_EQ(picture.Width, picture.Height);
            EXPECT_GE(picture.Width, 60);
        } else {
            EXPECT_EQ(picture.Width, 160);
            EXPECT_EQ(picture.Height, 375);
        }
        // emplace leaves an existing entry alone. If a second nickname has the pixels of an
        // earlier one, isNew is false and first points to the earlier nickname, which the message
        // then names.
        const auto [first, isNew] = seen.emplace(picture.Pixels, nickname);
        EXPECT_TRUE(isNew) << "looks the same as " << first->second;
    }

    // The loop above only finds pictures that are missing or alike. Comparing the whole sets of
    // file names also catches a stray file that no catalogue lists.
    std::set<std::string> files;
    const std::string folder = kind == PartKind::Head ? "heads" : "bodies";
    for (const auto& entry : std::filesystem::directory_iterator(ProgramDir / folder))
        files.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const std::string& nickname : nicknames)
        expected.insert(nickname + ".jpg");
    EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureFolder, testing::Values(PartKind::Head, PartKind::Body),
                         [](const auto& testCase) {
                             return testCase.param == PartKind::Head ? "Heads" : "Bodies";
                         });

TEST(ShippedCostumes, RenderingTheEditorFileGivesTheGamesFileExactly)
{
    TextBuffer buffer;
    // The expected file is compared byte for byte, so a changed blank or line break fails as well.
    const std::string rendered = RenderGameCostumes(buffer, ShippedDir / "EditorCostumes.ini");
    EXPECT_EQ(rendered, test::ReadBytes(ShippedDir / "OriginalInis" / "Costumes.ini"));
}

// Renaming only the headers changes nothing for the shipped file: the names appear nowhere else.
TEST(ShippedCostumes, HeaderRenamingGivesWhatReplacingTheNamesEverywhereGave)
{
    TextBuffer buffer;
    buffer.LoadFromFile(ShippedDir / "EditorCostumes.ini");
    // A copy of the text, so the replacements below leave the buffer as it was loaded for
    // RenderGameCostumes.
    std::string everywhere = buffer.GetText();
    // Each named header is turned into the one CostumeSection gives for an empty key, wherever it
    // stands in the text, not just at the start of a section.
    for (std::string_view key : CostumeSectionNames)
        everywhere = ReplaceAll(everywhere, CostumeSection(key), CostumeSection(""));
    EXPECT_EQ(RenderGameCostumes(buffer, ShippedDir / "EditorCostumes.ini"), everywhere);
}

TEST(ShippedCostumes, PristineCopyMatchesTheWorkingCopy)
{
    EXPECT_EQ(test::ReadBytes(ShippedDir / "EditorCostumes.ini"),
              test::ReadBytes(ShippedDir / "OriginalInis" / "EditorCostumes.ini"));
}

// Git must not touch the line breaks of the shipped text files.
TEST(ShippedCostumes, TextFilesUseCrLfLineBreaks)
{
    for (const char* name : {"EditorCostumes.ini", "OriginalInis/Costumes.ini",
                             "OriginalInis/EditorCostumes.ini", "mpnewcharacter.nb"}) {
        SCOPED_TRACE(name);
        const std::string text = test::ReadBytes(ShippedDir / name);
        // An empty file ends the whole test here, since ASSERT returns from the test body, and the
        // names after it go unchecked.
        ASSERT_FALSE(text.empty());
        // Holds only when the conversion finds nothing to change. The next check adds that the
        // last line is ended too.
        EXPECT_EQ(text, WithCrLfLineBreaks(text));
        EXPECT_TRUE(text.ends_with("\r\n"));
    }
}

// Key picks the costume to read and also names the test; Gender picks the catalogues that its head
// and body must come from.
struct StoryCharacter
{
    const char* Key;
    const char* Gender;
};

class StoryCostume : public testing::TestWithParam<StoryCharacter>
{
};

// A fresh start, or any character picked, shows pictures from the right catalogues.
TEST_P(StoryCostume, WearsCatalogueParts)
{
    const Costume costume = ReadCostume(ShippedDir / "EditorCostumes.ini", GetParam().Key);
    // True when the catalogue for this kind and gender lists the nickname. "none" is turned down
    // first, so a character without a head or body fails even if a catalogue offers that name.
    const auto offers = [&](PartKind kind, const std::string& nickname) {
        const std::vector<std::string> names = AllSlotNames(CatalogueFor(kind, GetParam().Gender));
        return nickname != "none" && std::find(names.begin(), names.end(), nickname) != names.end();
    };
    EXPECT_TRUE(offers(PartKind::Head, costume.Head)) << costume.Head;
    EXPECT_TRUE(offers(PartKind::Body, costume.Body)) << costume.Body;
}

INSTANTIATE_TEST_SUITE_P(
    Characters, StoryCostume,
    testing::Values(StoryCharacter{"Trent", "Male"}, StoryCharacter{"Juni", "Female"},
                    StoryCharacter{"Sinclair", "Female"}, StoryCharacter{"Orillion", "Male"},
                    StoryCharacter{"Quintaine", "Male"}, StoryCharacter{"King", "Male"},
                    StoryCharacter{"Tobias", "Male"}),
    [](const auto& testCase) { return std::string(testCase.param.Key); });

TEST(ShippedCostumes, FreshStartShowsTrentsPictures)
{
    test::RecordingView view;
    // Runs on the built program folder, not on ShippedDir, so the pictures come from the build.
    // The view is declared first because the editor uses it and must go before it.
    Editor editor(ProgramFolder(), view);
    EXPECT_NO_THROW(editor.Start());
    // The whole list is compared, so an extra event such as a message fails the test, as does
    // another order. 160 is the body width that PictureFolder demands.
    EXPECT_EQ(view.events, (std::vector<std::string>{"Save Trent", "head 120", "body 160"}));
}

TEST(ShippedTemplate, PlayerSectionDressesTheNewCharacter)
{
    const ProfileFile profile(ShippedDir / "mpnewcharacter.nb");
    // Only the male catalogues are consulted, so a template dressed in female parts would fail.
    const std::vector<std::string> heads = AllSlotNames(MaleHeads);
    const std::vector<std::string> bodies = AllSlotNames(MaleBodies);
    EXPECT_NE(std::find(heads.begin(), heads.end(), profile.ReadString("Player", "head", "")),
              heads.end());
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), profile.ReadString("Player", "body", "")),
              bodies.end());
    // Asks only that some text is there and compares it with no catalogue. The key must be spelled
    // as it is in the template.
    EXPECT_FALSE(profile.ReadString("Player", "accesory", "").empty());
}

} // namespace
} // namespace nb
