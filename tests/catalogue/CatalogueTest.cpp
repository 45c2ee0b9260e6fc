#include "catalogue/Catalogues.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace nb {
namespace {

struct SlotCase
{
    const Catalogue* Shown;
    int Page;
    int Slot; // 1-based
    const char* Nickname;
};

class PageNamesSlot : public testing::TestWithParam<SlotCase>
{
};

TEST_P(PageNamesSlot, HoldsTheGamesNickname)
{
    const SlotCase& c = GetParam();
    EXPECT_EQ(PageNames(*c.Shown, c.Page).at(std::size_t(c.Slot) - 1), c.Nickname);
}

// Page boundaries, fillers, and the names the game spells its own way.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, PageNamesSlot,
    testing::Values(
        SlotCase{&MaleHeads, 1, 1, "benchmark_male_head"},
        SlotCase{&MaleHeads, 1, 10, "ge_male2_head"}, SlotCase{&MaleHeads, 2, 1, "ge_male3_head"},
        SlotCase{&MaleHeads, 5, 9, "rh_deidrich_head_worm"}, SlotCase{&MaleHeads, 7, 3, "syd_head"},
        SlotCase{&MaleHeads, 7, 4, "none"},
        SlotCase{&FemaleHeads, 1, 5, "br_newscaster_head_gen_hat"},
        SlotCase{&FemaleHeads, 2, 10, "rh_gruenwald_head_gen"},
        SlotCase{&FemaleHeads, 3, 6, "sh_female6_head"}, SlotCase{&FemaleHeads, 3, 7, "none"},
        SlotCase{&MaleBodies, 1, 1, "br_bartender_body"},
        SlotCase{&MaleBodies, 8, 3, "pi_orillion_body"},
        SlotCase{&MaleBodies, 16, 3, "sh_male3_body"},
        SlotCase{&FemaleBodies, 6, 1, "pl_female1_peasant_body_bust"},
        SlotCase{&FemaleBodies, 7, 3, "rh_greunwald_body"},
        SlotCase{&FemaleBodies, 8, 2, "sh_female1_body"}, SlotCase{&FemaleBodies, 8, 3, "none"}));

struct ShapeCase
{
    const Catalogue* Shown;
    int Pages;
    int SlotsPerPage;
    int Fillers;
};

class CatalogueShape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(CatalogueShape, FixedPagesFullOfSlotsWithFillersOnlyAtTheEnd)
{
    const ShapeCase& c = GetParam();
    ASSERT_EQ(PageCount(*c.Shown), c.Pages);
    std::vector<std::string> all;
    for (int page = 1; page <= c.Pages; ++page) {
        const std::vector<std::string> names = PageNames(*c.Shown, page);
        ASSERT_EQ(names.size(), std::size_t(c.SlotsPerPage)) << "page " << page;
        all.insert(all.end(), names.begin(), names.end());
    }
    EXPECT_EQ(all, AllSlotNames(*c.Shown));

    const auto firstFiller = std::find(all.begin(), all.end(), "none");
    EXPECT_EQ(all.end() - firstFiller, c.Fillers);
    EXPECT_TRUE(std::all_of(firstFiller, all.end(), [](const auto& n) { return n == "none"; }));
    EXPECT_TRUE(std::is_sorted(all.begin(), firstFiller));
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueShape,
                         testing::Values(ShapeCase{&MaleHeads, 7, 10, 7},
                                         ShapeCase{&FemaleHeads, 3, 10, 4},
                                         ShapeCase{&MaleBodies, 16, 3, 0},
                                         ShapeCase{&FemaleBodies, 8, 3, 1}));

TEST(PageNames, RefusesPagesOutsideTheCatalogue)
{
    for (const Catalogue* catalogue : AllCatalogues) {
        EXPECT_THROW(PageNames(*catalogue, 0), std::out_of_range) << catalogue->Name;
        EXPECT_THROW(PageNames(*catalogue, PageCount(*catalogue) + 1), std::out_of_range)
            << catalogue->Name;
    }
}

struct CaptionCase
{
    PartKind Kind;
    const char* Nickname;
    const char* Caption;
};

class SlotCaptionRule : public testing::TestWithParam<CaptionCase>
{
};

TEST_P(SlotCaptionRule, RemovesTheKindsMarkersInOrder)
{
    EXPECT_EQ(SlotCaption(GetParam().Kind, GetParam().Nickname), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, SlotCaptionRule,
    testing::Values(CaptionCase{PartKind::Head, "br_karina_head_gen", "br_karina"},
                    CaptionCase{PartKind::Head, "br_newscaster_head_gen_hat", "br_newscasterhat"},
                    CaptionCase{PartKind::Head, "pl_female4_head_helmet", "pl_female4_helmet"},
                    CaptionCase{PartKind::Head, "benchmark_male_head", "benchmark_male"},
                    CaptionCase{PartKind::Head, "none", "none"},
                    // "_head" goes first: removing "_gen_" first would leave "ahead_b".
                    CaptionCase{PartKind::Head, "a_gen_head_b", "ab"},
                    // Every occurrence goes, and the match is case-sensitive.
                    CaptionCase{PartKind::Head, "x_head_y_head", "x_y"},
                    CaptionCase{PartKind::Head, "x_HEAD_Gen", "x_HEAD_Gen"},
                    CaptionCase{PartKind::Body, "ku_kym_body_gen", "ku_kym_gen"},
                    CaptionCase{PartKind::Body, "pl_female1_peasant_body_bust",
                                "pl_female1_peasant_bust"},
                    // Bodies keep what only heads lose.
                    CaptionCase{PartKind::Body, "x_head_gen_body", "x_head_gen"},
                    CaptionCase{PartKind::Body, "none", "none"}));

struct GenderCase
{
    PartKind Kind;
    const char* Gender;
    const Catalogue* Opened;
};

class PickerForGender : public testing::TestWithParam<GenderCase>
{
};

TEST_P(PickerForGender, MaleExactlyOpensTheMalePicker)
{
    EXPECT_EQ(&CatalogueFor(GetParam().Kind, GetParam().Gender), GetParam().Opened);
}

INSTANTIATE_TEST_SUITE_P(Genders, PickerForGender,
                         testing::Values(GenderCase{PartKind::Head, "Male", &MaleHeads},
                                         GenderCase{PartKind::Head, "Female", &FemaleHeads},
                                         GenderCase{PartKind::Head, "male", &FemaleHeads},
                                         GenderCase{PartKind::Head, "Male ", &FemaleHeads},
                                         GenderCase{PartKind::Head, "", &FemaleHeads},
                                         GenderCase{PartKind::Body, "Male", &MaleBodies},
                                         GenderCase{PartKind::Body, "Female", &FemaleBodies},
                                         GenderCase{PartKind::Body, "MALE", &FemaleBodies}));

} // namespace
} // namespace nb
