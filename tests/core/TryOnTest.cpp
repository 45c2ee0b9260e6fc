// Parts tried on before they are taken: shown in the previews and marked, never in HeadValue,
// BodyValue, the unsaved mark, undo or a file, and ended by every step that shows the parts
// worn.
#include "core/Editor.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>

namespace nb {
namespace {

using test::MakeJpeg;
using test::ReadBytes;
using test::WriteBytes;

// Trent wears br_captain_head (a picture 11 pixels wide) and pl_trent_body (21); the widths
// tell the pictures apart in the recorded events.
class TryOnTest : public testing::Test
{
protected:
    TryOnTest()
    {
        std::filesystem::create_directory(folder / "heads");
        std::filesystem::create_directory(folder / "bodies");
        WriteBytes(folder / "EditorCostumes.ini",
                   "[CostumeTrent]\r\nhead = br_captain_head\r\nbody = pl_trent_body\r\n"
                   "[CostumeTobias]\r\nhead = ge_male1_head\r\nbody = br_tobias_body\r\n");
        for (const auto& [subfolder, nickname, width] : {std::tuple{"heads", "br_captain_head", 11},
                                                         {"heads", "ge_male1_head", 13},
                                                         {"bodies", "pl_trent_body", 21},
                                                         {"bodies", "br_tobias_body", 23}})
            WriteBytes(folder / subfolder / (std::string(nickname) + ".jpg"), MakeJpeg(width, 40));
        editor.SetOfferedParts([](PartKind, std::string_view) { return true; });
        editor.Start();
        view.events.clear();
    }

    std::string Worn() const { return editor.State().HeadValue + "|" + editor.State().BodyValue; }

    test::TempFolder folder;
    test::RecordingView view;
    Editor editor{folder.AsProgramFolder(), view};
};

TEST_F(TryOnTest, ShowsAndMarksThePartsAndChangesNothingElse)
{
    const std::string costumes = ReadBytes(folder / "EditorCostumes.ini");
    editor.TryOn("ge_male1_head", {});
    EXPECT_EQ(view.events, (std::vector<std::string>{"head 13", "tried 10"}));
    view.events.clear();
    // The head tried on stays as it is: only the body's preview is drawn again.
    editor.TryOn("ge_male1_head", "br_tobias_body");
    EXPECT_EQ(view.events, (std::vector<std::string>{"body 23", "tried 11"}));
    view.events.clear();
    editor.TryOn("ge_male1_head", "br_tobias_body");
    EXPECT_TRUE(view.events.empty()) << "the same parts again draw nothing";

    EXPECT_EQ(Worn(), " br_captain_head| pl_trent_body");
    EXPECT_EQ(editor.TriedOn(), (TriedParts{"ge_male1_head", "br_tobias_body"}));
    EXPECT_FALSE(editor.HasUnsavedChoice());
    EXPECT_FALSE(view.unsavedMark);
    EXPECT_FALSE(editor.Undo()) << "a try-on is no step";
    EXPECT_EQ(ReadBytes(folder / "EditorCostumes.ini"), costumes);

    editor.EndTryOn();
    EXPECT_EQ(view.events, (std::vector<std::string>{"head 11", "body 21", "tried 00"}));
    view.events.clear();
    editor.EndTryOn();
    EXPECT_TRUE(view.events.empty());
    EXPECT_FALSE(editor.TriedOn().Any());
}

// Pointing back at the part worn (a picker's framed part) puts it back unmarked.
TEST_F(TryOnTest, ThePartWornIsNoTryOn)
{
    editor.TryOn("br_captain_head", {});
    EXPECT_TRUE(view.events.empty());
    editor.TryOn("ge_male1_head", {});
    view.events.clear();
    editor.TryOn("br_captain_head", {});
    EXPECT_EQ(view.events, (std::vector<std::string>{"head 11", "tried 00"}));
    EXPECT_FALSE(editor.TriedOn().Any());
}

struct EndCase
{
    const char* name;
    std::function<void(Editor&)> step;
    std::vector<std::string> events; // after the try-on of ge_male1_head and br_tobias_body
    const char* worn;
    bool unsaved;
};

class TryOnEnd : public TryOnTest, public testing::WithParamInterface<EndCase>
{
};

// Each step that changes or shows the parts worn ends the try-on, each preview drawn once.
TEST_P(TryOnEnd, EveryStepShowingThePartsWornEndsIt)
{
    const EndCase& c = GetParam();
    editor.SetHead("ge_male1_head"); // a step for undo to take back
    editor.SetHead("br_captain_head");
    editor.TryOn("ge_male1_head", "br_tobias_body");
    view.events.clear();
    c.step(editor);
    EXPECT_EQ(view.events, c.events);
    EXPECT_EQ(Worn(), c.worn);
    EXPECT_FALSE(editor.TriedOn().Any());
    EXPECT_EQ(editor.HasUnsavedChoice(), c.unsaved);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TryOnEnd,
    testing::Values(EndCase{"TakeTriedOn",
                            [](Editor& e) { e.TakeTriedOn(); },
                            {"tried 00", "head 13", "body 23"},
                            " ge_male1_head| br_tobias_body",
                            true},
                    EndCase{"TakeOneOfThem",
                            [](Editor& e) { e.SetHead("ge_male1_head"); },
                            {"body 21", "tried 00", "head 13"},
                            " ge_male1_head| pl_trent_body",
                            true},
                    EndCase{"TakeAnother",
                            [](Editor& e) { e.SetBody("pl_trent_body"); },
                            {"head 11", "tried 00", "body 21"},
                            " br_captain_head| pl_trent_body",
                            false},
                    EndCase{"Undo",
                            [](Editor& e) { e.Undo(); },
                            {"tried 00", "head 13", "body 21"},
                            " ge_male1_head| pl_trent_body",
                            true},
                    EndCase{"LoadAnotherCharacter",
                            [](Editor& e) { e.SelectCharacter("Tobias", "Male"); },
                            {"Save Tobias", "head 11", "body 21", "tried 00", "head 13", "body 23"},
                            " ge_male1_head| br_tobias_body",
                            false}),
    [](const testing::TestParamInfo<EndCase>& step) { return std::string(step.param.name); });

// A picture missing from the editor's folder is no message while the pointer passes over its
// part: the placeholder shows, and the message comes once the part is taken.
TEST_F(TryOnTest, AMissingPictureTriedOnIsSaidOnlyOnceTaken)
{
    editor.TryOn("missing_head", {});
    EXPECT_EQ(view.events, (std::vector<std::string>{"head placeholder missing_head", "tried 10"}));
    view.events.clear();
    editor.SetHead("missing_head");
    ASSERT_EQ(view.events.size(), 3u);
    EXPECT_EQ(view.events[0], "tried 00");
    EXPECT_EQ(view.events[1], "head placeholder missing_head");
    EXPECT_TRUE(view.events[2].starts_with("message One of the editor's own pictures is missing"))
        << view.events[2];
}

} // namespace
} // namespace nb
