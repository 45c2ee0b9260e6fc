#include "catalogue/LookPreview.h"

#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(CatalogueOffers, KnowsEveryCataloguesPartsOfTheirKindAlone)
{
    const struct
    {
        PartKind kind;
        const char* nickname;
        bool offered;
    } cases[] = {
        {PartKind::Head, "ge_male2_head", true},
        {PartKind::Head, "pl_female2_head", true},
        {PartKind::Body, "pl_trent_body", true},
        {PartKind::Body, "ge_male2_head", false},
        {PartKind::Head, "mod_cyborg_head", false},
        {PartKind::Head, "GE_MALE2_HEAD", false},
        {PartKind::Head, "none", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueOffers(c.kind, c.nickname), c.offered) << c.nickname;
}

// Each row pairs what the costume file says a character wears with the look's parts.
TEST(PreviewLooks, PairsWhatIsWornWithTheLook)
{
    test::TempFolder folder;
    test::WriteBytes(folder / "EditorCostumes.ini",
                     "[CostumeJuni]\r\nhead = pl_female2_head\r\nbody = mod_body\r\n"
                     "[CostumeQuintaine]\r\nhead = sc_scientist1_head\r\n");

    const std::vector<LookPreviewRow> rows =
        PreviewLooks({{"Juni", "mod_cyborg_head", "mod_body"},
                      {"Quintaine", "sc_scientist1_head", "pl_trent_body"},
                      {"Tobias", "br_tobias_head", "br_tobias_body"}},
                     folder / "EditorCostumes.ini");

    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Who->MenuCaption, "Juni");
    EXPECT_EQ(rows[0].HeadNow.Nickname, "pl_female2_head");
    EXPECT_TRUE(rows[0].HeadNow.Offered);
    EXPECT_FALSE(rows[0].Head.Offered);
    EXPECT_FALSE(rows[0].BodyNow.Offered);
    EXPECT_TRUE(rows[0].Changes());
    EXPECT_EQ(rows[1].Who->MenuCaption, "Quintane");
    EXPECT_EQ(rows[1].BodyNow.Nickname, "");
    EXPECT_EQ(rows[1].Look(), (CharacterLook{"Quintaine", "sc_scientist1_head", "pl_trent_body"}));
    EXPECT_EQ(rows[2].HeadNow.Nickname, "");
    EXPECT_TRUE(rows[2].Changes());
}

TEST(PreviewLooks, ALookAlreadyWornChangesNothing)
{
    test::TempFolder folder;
    test::WriteBytes(folder / "EditorCostumes.ini",
                     "[CostumeTrent]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\n");
    const std::vector<LookPreviewRow> rows =
        PreviewLooks({{"Trent", "pl_male1_head", "pl_trent_body"}}, folder / "EditorCostumes.ini");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].Changes());
}

} // namespace
} // namespace nb
