#include "catalogue/Picker.h"

#include "RecordingPickerView.h"
#include "catalogue/Catalogues.h"
#include "catalogue/LookPreview.h"
#include "core/Editor.h"
#include "core/EditorError.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::RecordingPickerView;

// A program folder with a small picture for every nickname of every catalogue.
class PickerTest : public testing::Test
{
protected:
    PickerTest()
    {
        const std::string jpeg = test::MakeJpeg(8, 8);
        for (const Catalogue* catalogue : AllCatalogues) {
            const std::filesystem::path sub =
                folder / (catalogue->Kind == PartKind::Head ? "heads" : "bodies");
            std::filesystem::create_directories(sub);
            for (const std::string& nickname : AllSlotNames(*catalogue))
                test::WriteBytes(sub / (nickname + ".jpg"), jpeg);
        }
    }

    void RemovePicture(const Catalogue& catalogue, const std::string& nickname)
    {
        std::filesystem::remove(folder / (catalogue.Kind == PartKind::Head ? "heads" : "bodies") /
                                (nickname + ".jpg"));
    }

    test::TempFolder folder;
    test::RecordingView editorView;
    Editor editor{folder.AsProgramFolder(), editorView};
    RecordingPickerView view;
};

std::vector<std::string> SlotEvents(const Catalogue& catalogue, int page, std::size_t count)
{
    const int width = catalogue.Kind == PartKind::Head ? 70 : 160;
    const std::vector<std::string> names = PageNames(catalogue, page);
    std::vector<std::string> events;
    for (std::size_t i = 0; i < count; ++i)
        events.push_back("slot " + std::to_string(i + 1) + " " +
                         SlotCaption(catalogue.Kind, names[i]) + " " + std::to_string(width));
    return events;
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::string Label(const Catalogue& catalogue, int page)
{
    return std::string(catalogue.Kind == PartKind::Head ? "label Heads Page "
                                                        : "label Body Page ") +
           std::to_string(page) + " of " + std::to_string(PageCount(catalogue));
}

struct PickerCase
{
    const Catalogue* Shown;
    const char* SecondPageLabel;
};

class EveryPicker : public PickerTest, public testing::WithParamInterface<PickerCase>
{
};

// Head pickers write their label at creation; body pickers keep the one they were designed with.
TEST_P(EveryPicker, CreationShowsPageOneWithPreviousHidden)
{
    const Catalogue& catalogue = *GetParam().Shown;
    Picker picker(catalogue, editor, view);
    picker.CreatePicker();

    std::vector<std::string> expected{"previous 0", "next 1"};
    if (catalogue.Kind == PartKind::Head)
        expected.push_back(Label(catalogue, 1));
    EXPECT_EQ(view.events,
              Joined(expected, SlotEvents(catalogue, 1, std::size_t(catalogue.SlotsPerPage))));
    EXPECT_EQ(picker.State().Page, 1);
    EXPECT_EQ(picker.State().PageCount, PageCount(catalogue));
    EXPECT_EQ(picker.State().SlotNames, PageNames(catalogue, 1));
}

TEST_P(EveryPicker, WalkToTheLastPageAndBackShowsTheRightNavigation)
{
    const Catalogue& catalogue = *GetParam().Shown;
    Picker picker(catalogue, editor, view);
    picker.CreatePicker();
    const int last = PageCount(catalogue);
    const auto turnAndCheck = [&](PageTurn turn, int page) {
        view.events.clear();
        picker.TurnPickerPage(turn);
        const std::vector<std::string> navigation{"previous " + std::to_string(page != 1),
                                                  "next " + std::to_string(page != last),
                                                  Label(catalogue, page)};
        EXPECT_EQ(view.events, Joined(navigation, SlotEvents(catalogue, page,
                                                             std::size_t(catalogue.SlotsPerPage))))
            << "page " << page;
        EXPECT_EQ(picker.State().Page, page);
        EXPECT_EQ(picker.State().SlotNames, PageNames(catalogue, page));
    };
    for (int page = 2; page <= last; ++page)
        turnAndCheck(PageTurn::Next, page);
    for (int page = last - 1; page >= 1; --page)
        turnAndCheck(PageTurn::Previous, page);
}

TEST_P(EveryPicker, TurningPastEitherEndChangesNothing)
{
    const Catalogue& catalogue = *GetParam().Shown;
    Picker picker(catalogue, editor, view);
    picker.CreatePicker();
    view.events.clear();
    picker.TurnPickerPage(PageTurn::Previous);
    EXPECT_EQ(picker.State().Page, 1);
    EXPECT_TRUE(view.events.empty());
    for (int page = 2; page <= PageCount(catalogue); ++page)
        picker.TurnPickerPage(PageTurn::Next);
    view.events.clear();
    picker.TurnPickerPage(PageTurn::Next);
    EXPECT_EQ(picker.State().Page, PageCount(catalogue));
    EXPECT_TRUE(view.events.empty());
}

TEST_P(EveryPicker, SecondPageLabel)
{
    Picker picker(*GetParam().Shown, editor, view);
    picker.CreatePicker();
    view.events.clear();
    picker.TurnPickerPage(PageTurn::Next);
    EXPECT_EQ(view.events.at(2), std::string("label ") + GetParam().SecondPageLabel);
}

INSTANTIATE_TEST_SUITE_P(Pickers, EveryPicker,
                         testing::Values(PickerCase{&MaleHeads, "Heads Page 2 of 7"},
                                         PickerCase{&FemaleHeads, "Heads Page 2 of 3"},
                                         PickerCase{&MaleBodies, "Body Page 2 of 16"},
                                         PickerCase{&FemaleBodies, "Body Page 2 of 8"}),
                         [](const auto& testCase) {
                             return std::string(testCase.param.Shown->Name);
                         });

TEST_F(PickerTest, ChoosingSlotFourOnTheLastMaleHeadPageTakesNone)
{
    Picker picker(MaleHeads, editor, view);
    picker.CreatePicker();
    for (int page = 2; page <= 7; ++page)
        picker.TurnPickerPage(PageTurn::Next);
    view.events.clear();

    picker.ChoosePart(4);

    EXPECT_EQ(editor.State().HeadValue, " none");
    EXPECT_EQ(editorView.events, std::vector<std::string>{"head 8"});
    EXPECT_EQ(view.events, std::vector<std::string>{"hide"});
}

TEST_F(PickerTest, BodyPickersSetTheBody)
{
    Picker picker(FemaleBodies, editor, view);
    picker.CreatePicker();
    picker.TurnPickerPage(PageTurn::Next);
    picker.ChoosePart(3);
    EXPECT_EQ(editor.State().BodyValue, " ku_female_elite_body");
    EXPECT_EQ(editor.State().HeadValue, "");
    EXPECT_EQ(view.events.back(), "hide");
}

TEST_F(PickerTest, MissingSlotPictureStopsTheFillAfterPageAndLabelChanged)
{
    Picker picker(MaleHeads, editor, view);
    picker.CreatePicker();
    RemovePicture(MaleHeads, PageNames(MaleHeads, 2)[2]);
    view.events.clear();

    EXPECT_THROW(picker.TurnPickerPage(PageTurn::Next), EditorError);

    EXPECT_EQ(view.events, Joined({"previous 1", "next 1", "label Heads Page 2 of 7"},
                                  SlotEvents(MaleHeads, 2, 2)));
    EXPECT_EQ(picker.State().Page, 2);
    EXPECT_EQ(picker.State().SlotNames, PageNames(MaleHeads, 2));
}

TEST_F(PickerTest, MissingPictureAtCreationLeavesTheLaterSlotsAsDesigned)
{
    RemovePicture(MaleBodies, "br_brighton_body");
    Picker picker(MaleBodies, editor, view);

    EXPECT_THROW(picker.CreatePicker(), EditorError);

    EXPECT_EQ(view.events, Joined({"previous 0", "next 1"}, SlotEvents(MaleBodies, 1, 1)));
    EXPECT_EQ(picker.State().SlotNames, PageNames(MaleBodies, 1));
}

// A picker window that is not shown yet: records the width of each slot's picture (0 when it
// got none).
class HiddenPickerView : public RecordingPickerView
{
public:
    void ShowSlot(int slot, SharedPicture picture, const std::string& caption,
                  int captionWidth) override
    {
        pictureWidths.push_back(picture ? picture->Width : 0);
        RecordingPickerView::ShowSlot(slot, std::move(picture), caption, captionWidth);
    }
    bool ShowsPictures() const override { return shown; }

    bool shown = false;
    std::vector<int> pictureWidths;
};

TEST_F(PickerTest, HiddenPickerChecksItsPicturesAndDecodesThemOnceWhenShown)
{
    HiddenPickerView hidden;
    Picker picker(MaleHeads, editor, hidden);
    picker.CreatePicker();
    EXPECT_EQ(hidden.pictureWidths, std::vector<int>(10, 0));
    EXPECT_EQ(hidden.events,
              Joined({"previous 0", "next 1", Label(MaleHeads, 1)}, SlotEvents(MaleHeads, 1, 10)));

    hidden.pictureWidths.clear();
    picker.ShowPendingPictures();
    EXPECT_EQ(hidden.pictureWidths, std::vector<int>(10, 8));
    picker.ShowPendingPictures();
    EXPECT_EQ(hidden.pictureWidths.size(), 10u);
}

TEST_F(PickerTest, HiddenPickerReportsAMissingPictureAtCreationAndADamagedOneWhenShown)
{
    RemovePicture(MaleHeads, PageNames(MaleHeads, 1)[2]);
    // Slot 2's header is whole, its picture data cut short: only decoding finds that.
    const std::string jpeg = test::MakeJpeg(64, 64);
    test::WriteBytes(folder / "heads" / (PageNames(MaleHeads, 1)[1] + ".jpg"),
                     jpeg.substr(0, jpeg.size() - 16));
    HiddenPickerView hidden;
    Picker picker(MaleHeads, editor, hidden);

    EXPECT_THROW(picker.CreatePicker(), EditorError);
    EXPECT_EQ(hidden.pictureWidths, std::vector<int>(2, 0));

    hidden.pictureWidths.clear();
    EXPECT_THROW(picker.ShowPendingPictures(), EditorError);
    EXPECT_EQ(hidden.pictureWidths, std::vector<int>{8});
}

// The page showed the picture; gone since, the part is taken all the same and the editor's
// preview says what is missing.
TEST_F(PickerTest, APictureGoneSinceThePageShowedItIsStillTakenAndSaid)
{
    editor.SetOfferedParts(CatalogueOffers);
    Picker picker(FemaleHeads, editor, view);
    picker.CreatePicker();
    RemovePicture(FemaleHeads, "br_kaitlyn_head");
    view.events.clear();

    picker.ChoosePart(2);

    EXPECT_EQ(editor.State().HeadValue, " br_kaitlyn_head");
    ASSERT_EQ(editorView.events.size(), 2u);
    EXPECT_EQ(editorView.events[0], "head placeholder br_kaitlyn_head");
    EXPECT_TRUE(editorView.events[1].starts_with("message One of the editor's own pictures"))
        << editorView.events[1];
    EXPECT_EQ(view.events, std::vector<std::string>{"hide"});
}

// Parts the game's characters wear that no catalogue offers follow the catalogue's pages, a
// page of their own per ten heads, the last filled with "none", and are chosen like any part.
TEST_F(PickerTest, PartsFromTheGameHavePagesOfTheirOwnAfterTheCatalogues)
{
    std::vector<std::string> modHeads;
    for (int i = 1; i <= 12; ++i)
        modHeads.push_back("mod" + std::to_string(i) + "_head");
    Picker picker(MaleHeads, editor, view);
    picker.CreatePicker();
    view.events.clear();
    picker.SetGameParts(modHeads);
    EXPECT_EQ(view.events, (std::vector<std::string>{"next 1", "label Heads Page 1 of 9"}));
    EXPECT_EQ(picker.State().PageCount, 9);

    for (int page = 2; page <= 7; ++page)
        picker.TurnPickerPage(PageTurn::Next);
    EXPECT_EQ(view.events.back(), "slot 10 none 70");
    view.events.clear();
    picker.TurnPickerPage(PageTurn::Next);
    std::vector<std::string> expected{"previous 1", "next 1", "label From the game, page 8 of 9"};
    for (int slot = 1; slot <= 10; ++slot)
        expected.push_back("placeholder " + std::to_string(slot) + " mod" + std::to_string(slot) +
                           "_head mod" + std::to_string(slot) + " 70");
    EXPECT_EQ(view.events, expected);

    view.events.clear();
    picker.TurnPickerPage(PageTurn::Next);
    expected = {"previous 1", "next 0", "label From the game, page 9 of 9",
                "placeholder 1 mod11_head mod11 70", "placeholder 2 mod12_head mod12 70"};
    for (int slot = 3; slot <= 10; ++slot)
        expected.push_back("slot " + std::to_string(slot) + " none 70");
    EXPECT_EQ(view.events, expected);

    picker.ChoosePart(2);
    EXPECT_EQ(editor.State().HeadValue, " mod12_head");
    EXPECT_EQ(editorView.events.back(), "head placeholder mod12_head");
    EXPECT_EQ(picker.CurrentPartSlot(), 2);
}

// The parts the game wears change between openings: the pages follow, and a page no longer
// there gives way to the last one.
TEST_F(PickerTest, ChangedPartsFromTheGameMoveTheEndOfThePages)
{
    Picker picker(MaleBodies, editor, view);
    picker.CreatePicker();
    view.events.clear();
    picker.SetGameParts({"starfall_pilot_body"});
    // Page 1 shows the same bodies; only the count and the navigation change.
    EXPECT_EQ(view.events, (std::vector<std::string>{"next 1", "label Body Page 1 of 17"}));
    view.events.clear();
    picker.SetGameParts({"starfall_pilot_body"});
    EXPECT_TRUE(view.events.empty());

    picker.ShowPage(17);
    view.events.clear();
    picker.SetGameParts({"starfall_pilot_body", "starfall_cadet_body"});
    EXPECT_EQ(view.events,
              (std::vector<std::string>{
                  "previous 1", "next 0", "label From the game, page 17 of 17",
                  "placeholder 1 starfall_pilot_body starfall_pilot 160",
                  "placeholder 2 starfall_cadet_body starfall_cadet 160", "slot 3 none 160"}));
    view.events.clear();
    picker.SetGameParts({});
    EXPECT_EQ(picker.State().Page, 16);
    EXPECT_EQ(picker.State().PageCount, 16);
    EXPECT_EQ(view.events, Joined({"previous 1", "next 0", "label Body Page 16 of 16"},
                                  SlotEvents(MaleBodies, 16, 3)));
}

TEST_F(PickerTest, SlotsOutsideThePageAreRefused)
{
    Picker picker(MaleBodies, editor, view);
    picker.CreatePicker();
    EXPECT_THROW(picker.ChoosePart(0), std::out_of_range);
    EXPECT_THROW(picker.ChoosePart(4), std::out_of_range);
    EXPECT_EQ(editor.State().BodyValue, "");
}

// The slot of the part worn now follows the value, whichever picker chose it, and the page.
TEST_F(PickerTest, CurrentPartSlotIsTheSlotOfTheWornNicknameOnThePageShown)
{
    Picker heads(MaleHeads, editor, view);
    Picker bodies(MaleBodies, editor, view);
    heads.CreatePicker();
    bodies.CreatePicker();
    EXPECT_EQ(heads.CurrentPartSlot(), 0); // nothing worn yet
    heads.TurnPickerPage(PageTurn::Next);
    heads.ChoosePart(7);
    EXPECT_EQ(heads.CurrentPartSlot(), 7);
    EXPECT_EQ(bodies.CurrentPartSlot(), 0); // a head is no body
    heads.TurnPickerPage(PageTurn::Previous);
    EXPECT_EQ(heads.CurrentPartSlot(), 0); // worn, but on another page

    editor.SetHead(PageNames(MaleHeads, 1)[0]);
    EXPECT_EQ(heads.CurrentPartSlot(), 1);
    bodies.ChoosePart(3);
    EXPECT_EQ(bodies.CurrentPartSlot(), 3);
}

// Each picker keeps its own page, whatever the others do.
TEST_F(PickerTest, PickersTurnIndependently)
{
    RecordingPickerView otherView;
    Picker heads(MaleHeads, editor, view);
    Picker bodies(MaleBodies, editor, otherView);
    heads.CreatePicker();
    bodies.CreatePicker();
    for (int turn = 0; turn < 4; ++turn)
        heads.TurnPickerPage(PageTurn::Next);
    bodies.TurnPickerPage(PageTurn::Next);
    heads.ChoosePart(1);
    EXPECT_EQ(heads.State().Page, 5);
    EXPECT_EQ(bodies.State().Page, 2);
    EXPECT_EQ(editor.State().HeadValue, " pl_male7_head");
}

// What a search shows: every part of the catalogue and of the pages "From the game" whose
// nickname holds the typed text, ignoring case, paged as the catalogue is.
struct SearchCase
{
    const char* Name;
    const Catalogue* Shown;
    std::vector<std::string> GameParts;
    std::vector<std::string> Typed; // one search after the other, as the player types
    std::vector<std::string> Found; // every part shown, page after page, fillers included
    std::string Summary;
};

class SearchingPicker : public PickerTest, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(SearchingPicker, ShowsTheMatchesOfEveryPagePageByPage)
{
    const SearchCase& search = GetParam();
    Picker picker(*search.Shown, editor, view);
    picker.CreatePicker();
    picker.SetGameParts(search.GameParts);
    for (const std::string& typed : search.Typed)
        picker.Search(typed);

    const int perPage = search.Shown->SlotsPerPage;
    const int pages = static_cast<int>(search.Found.size()) / perPage;
    EXPECT_EQ(picker.State().Page, 1);
    EXPECT_EQ(picker.State().PageCount, pages);
    EXPECT_EQ(picker.SearchSummary(), search.Summary);
    std::vector<std::string> shown = picker.State().SlotNames;
    for (int page = 2; page <= pages; ++page) {
        picker.TurnPickerPage(PageTurn::Next);
        shown.insert(shown.end(), picker.State().SlotNames.begin(), picker.State().SlotNames.end());
    }
    EXPECT_EQ(shown, search.Found);
}

std::vector<std::string> Filled(std::vector<std::string> names, std::size_t count)
{
    names.resize(count, std::string(FillerNickname));
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SearchingPicker,
    testing::Values(
        SearchCase{"NoMatch", &MaleHeads, {}, {"zzz"}, Filled({}, 10), "No part matches \"zzz\""},
        SearchCase{"OneIgnoringCase",
                   &MaleHeads,
                   {},
                   {"SyD"},
                   Filled({"syd_head"}, 10),
                   "1 part matches \"SyD\""},
        SearchCase{"ManyAcrossPages",
                   &MaleBodies,
                   {},
                   {"bartender"},
                   Filled({"br_bartender_body", "ku_bartender_body", "li_bartender_body",
                           "li_manhattan_bartender_body", "rh_bartender_body"},
                          6),
                   "5 parts match \"bartender\""},
        SearchCase{"TheGamesPagesToo",
                   &MaleHeads,
                   {"mod_captain_head", "mod_pilot_head"},
                   {"c", "ca", "capt"},
                   Filled({"br_captain_head", "ku_captain_head", "li_captain_head",
                           "rh_captain_head", "mod_captain_head"},
                          10),
                   "5 parts match \"capt\""},
        SearchCase{"BackspaceWidensAgain",
                   &FemaleBodies,
                   {},
                   {"k", "ky", "kym", "kym_body_", "kym_body", "kym"},
                   Filled({"ku_kym_body", "ku_kym_body_bust", "ku_kym_body_gen"}, 3),
                   "3 parts match \"kym\""}),
    [](const testing::TestParamInfo<SearchCase>& tested) { return tested.param.Name; });

// A match from the game shows its placeholder; a match is taken like any part, and the end of
// the search goes back to the page shown before it began.
TEST_F(PickerTest, SearchShowsPlaceholdersTakesAMatchAndEndsOnThePageBefore)
{
    Picker picker(MaleHeads, editor, view);
    picker.CreatePicker();
    picker.SetGameParts({"mod_captain_head"});
    picker.ShowPage(3);
    view.events.clear();
    picker.Search("CAPTAIN");
    std::vector<std::string> expected{"previous 0",
                                      "next 0",
                                      "label Found, page 1 of 1",
                                      "slot 1 br_captain 70",
                                      "slot 2 ku_captain 70",
                                      "slot 3 li_captain 70",
                                      "slot 4 rh_captain 70",
                                      "placeholder 5 mod_captain_head mod_captain 70"};
    for (int slot = 6; slot <= 10; ++slot)
        expected.push_back("slot " + std::to_string(slot) + " none 70");
    EXPECT_EQ(view.events, expected);
    EXPECT_EQ(picker.State().Matches, 5);

    // The game's parts change while the search runs: the matches follow.
    picker.SetGameParts({});
    EXPECT_EQ(picker.State().Matches, 4);
    EXPECT_EQ(picker.State().SlotNames[4], "none");

    picker.ChoosePart(2);
    EXPECT_EQ(editor.State().HeadValue, " ku_captain_head");
    EXPECT_EQ(picker.CurrentPartSlot(), 2);

    view.events.clear();
    picker.Search("");
    EXPECT_EQ(picker.State().Matches, 0);
    EXPECT_EQ(picker.State().SlotNames, PageNames(MaleHeads, 3));
    EXPECT_EQ(view.events, Joined({"previous 1", "next 1", "label Heads Page 3 of 7"},
                                  SlotEvents(MaleHeads, 3, 10)));
}

} // namespace
} // namespace nb
