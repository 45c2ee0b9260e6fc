#include "catalogue/RandomLook.h"

#include "catalogue/Catalogues.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace nb {

// Failures name the parts.
void PrintTo(const TriedParts& look, std::ostream* out)
{
    *out << '{' << look.Head << ", " << look.Body << '}';
}

namespace {

std::vector<TriedParts> Draws(std::uint32_t seed, int count, HeldParts held = {})
{
    RandomLook random(seed);
    std::vector<TriedParts> looks;
    for (int i = 0; i < count; ++i)
        looks.push_back(
            random.Draw(MaleHeads, MaleBodies, "br_captain_head", "pl_trent_body", held));
    return looks;
}

TEST(RandomLook, TheSameSeedGivesTheSameDrawsOnEverySystem)
{
    EXPECT_EQ(Draws(7, 20), Draws(7, 20));
    EXPECT_NE(Draws(7, 20), Draws(8, 20));
    RandomLook random(7);
    random.Draw(MaleHeads, MaleBodies, "", "", {});
    random.Reseed(7);
    EXPECT_EQ(random.Draw(MaleHeads, MaleBodies, "br_captain_head", "pl_trent_body", {}),
              Draws(7, 1).front());
    // The engine and the reduction are the project's own to the bit: a test run on Windows must
    // give these too.
    EXPECT_EQ(Draws(1, 2), (std::vector<TriedParts>{{"li_scrote_head", "sh_male3_body"},
                                                    {"rh_bartender_head", "sc_scientist4_body"}}));
}

TEST(RandomLook, EveryPartButNoneAndTheOneShownCanBeDrawn)
{
    const struct
    {
        const Catalogue* heads;
        const Catalogue* bodies;
    } genders[] = {{&MaleHeads, &MaleBodies}, {&FemaleHeads, &FemaleBodies}};
    for (const auto& gender : genders) {
        const std::string shownHead(gender.heads->Nicknames.front());
        const std::string shownBody(gender.bodies->Nicknames.back());
        RandomLook random(3);
        std::set<std::string> heads;
        std::set<std::string> bodies;
        for (int i = 0; i < 3000; ++i) {
            const TriedParts look =
                random.Draw(*gender.heads, *gender.bodies, shownHead, shownBody, {});
            heads.insert(look.Head);
            bodies.insert(look.Body);
        }
        EXPECT_FALSE(heads.contains(shownHead));
        EXPECT_FALSE(bodies.contains(shownBody));
        EXPECT_FALSE(heads.contains(std::string(FillerNickname)));
        EXPECT_FALSE(bodies.contains(std::string(FillerNickname)));
        EXPECT_EQ(heads.size(), gender.heads->Nicknames.size() - 1) << gender.heads->Name;
        EXPECT_EQ(bodies.size(), gender.bodies->Nicknames.size() - 1) << gender.bodies->Name;
    }
}

TEST(RandomLook, AHeldPartIsLeftAsItIs)
{
    for (const TriedParts& look : Draws(5, 50, {.Head = true}))
        EXPECT_TRUE(look.Head.empty() && !look.Body.empty());
    for (const TriedParts& look : Draws(5, 50, {.Body = true}))
        EXPECT_TRUE(!look.Head.empty() && look.Body.empty());
    for (const TriedParts& look : Draws(5, 5, {.Head = true, .Body = true}))
        EXPECT_FALSE(look.Any());
}

// A catalogue of one part has no other to give.
TEST(RandomLook, TheOnlyPartOfACatalogueIsDrawnEvenWhenShown)
{
    static constexpr std::array<std::string_view, 1> only{"only_head"};
    const Catalogue one{"One", PartKind::Head, 10, 1, only};
    RandomLook random(9);
    EXPECT_EQ(random.Draw(one, MaleBodies, "only_head", "", {}).Head, "only_head");
}

} // namespace
} // namespace nb
