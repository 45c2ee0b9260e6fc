/*
 * Holds the nickname lists and the catalogues that page through them, all as compile-time
 * constants. Each catalogue keeps only a span over its array, which stays valid because the arrays
 * have static storage. A change to a list must keep three things in step: the array's stated size,
 * its ascending order and the catalogue's page count. IsWellFormed checks the order and the page
 * count during the build.
 */
#pragma once

#include "catalogue/Catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nb {

// The parts the editor offers. The nicknames are the game's identifiers and are written into
// its files, so they stand exactly as the game spells them ("rh_gruenwald_head_gen" next to
// "rh_greunwald_body" included).
namespace catalogue_lists {

// One nickname more than the stated size does not compile, and one too few leaves an empty entry
// at the end, which breaks the ascending order. Order is by character code: digits come before
// '_', '_' before small letters, and a name before its own extensions, as "br_sales_head" before
// "br_sales_head_hat".
inline constexpr std::array<std::string_view, 63> MaleHeadNicknames{
    "benchmark_male_head",
    "br_bartender_head",
    "br_brighton_head",
    "br_captain_head",
    "br_quigly_head",
    "br_sales_head",
    "br_sales_head_hat",
    "br_tobias_head",
    "ge_male1_head",
    "ge_male2_head",
    "ge_male3_head",
    "ge_male4_head",
    "ge_male6_head",
    "ge_male7_head",
    "ku_bartender_head",
    "ku_bartender_head_hat",
    "ku_captain_head",
    "ku_edo_head",
    "ku_sales_head",
    "ku_tenji_head",
    "ku_tenji_head_hat",
    "li_captain_head",
    "li_manhattan_bartender_head",
    "li_rockford_head",
    "li_sales_head",
    "li_sales_head_hat",
    "li_scrote_head",
    "pi_pirate1_head",
    "pi_pirate2_head",
    "pi_pirate3_head",
    "pi_pirate3_head_hurt",
    "pi_pirate4_head",
    "pi_pirate5_head",
    "pl_male1_head",
    "pl_male2_head",
    "pl_male3_head",
    "pl_male3_head_hat",
    "pl_male4_head",
    "pl_male5_head",
    "pl_male6_head",
    "pl_male7_head",
    "pl_male8_head",
    "pl_male8_head_hat",
    "rh_alaric_head",
    "rh_alaric_head_hat",
    "rh_bartender_head",
    "rh_captain_head",
    "rh_deidrich_head",
    "rh_deidrich_head_worm",
    "rh_hassler_head",
    "rh_reichman_head",
    "rh_wilham_head",
    "sc_scientist1_head",
    "sc_scientist1_head_hat",
    "sc_scientist2_head",
    "sc_scientist2_head_hat",
    "sh_male1_head",
    "sh_male2_head",
    "sh_male3_head",
    "sh_male4_head",
    "sh_male5_head",
    "sh_male6_head",
    "syd_head",
};

// The 26 names take two pages of 10 and 6 slots of a third, so four more fit before the page count
// has to grow.
inline constexpr std::array<std::string_view, 26> FemaleHeadNicknames{
    "benchmark_female_head",
    "br_kaitlyn_head",
    "br_karina_head_gen",
    "br_newscaster_head_gen",
    "br_newscaster_head_gen_hat",
    "ge_female1_head",
    "ku_kym_head_gen",
    "ku_newscaster_head_gen",
    "ku_tashi_head",
    "li_hatcher_head",
    "li_newscaster_head_gen",
    "li_newscaster_head_gen_hat",
    "pl_female1_head",
    "pl_female2_head",
    "pl_female3_head",
    "pl_female4_head",
    "pl_female4_head_helmet",
    "pl_female5_head",
    "pl_female6_head",
    "rh_gruenwald_head_gen",
    "rh_newscaster_head_gen",
    "rh_newscaster_head_gen_hat",
    "sh_female1_head_gen",
    "sh_female2_head_gen",
    "sh_female5_head",
    "sh_female6_head",
};

// With 48 names the 16 pages of 3 are exactly full and show no filler; one more name needs a 17th
// page.
inline constexpr std::array<std::string_view, 48> MaleBodyNicknames{
    "br_bartender_body",
    "br_brighton_body",
    "br_commtrader_body",
    "br_male_elite_body",
    "br_male_guard_body",
    "br_quigly_body",
    "br_shipdealer_body",
    "br_tobias_body",
    "ku_bartender_body",
    "ku_commtrader_body",
    "ku_edo_body",
    "ku_male_elite_body",
    "ku_male_guard_body",
    "ku_shipdealer_body",
    "li_bartender_body",
    "li_commtrader_body",
    "li_male_elite_body",
    "li_male_guard_body",
    "li_manhattan_bartender_body",
    "li_rockford_body",
    "li_scrote_body",
    "li_shipdealer_body",
    "li_tilton_body",
    "pi_orillion_body",
    "pi_pirate1_body",
    "pi_pirate2_body",
    "pi_pirate3_body",
    "pi_pirate4_body",
    "pi_pirate5_body",
    "pi_pirate6_body",
    "pi_pirate7_body",
    "pi_pirate8_body",
    "pl_trent_body",
    "rh_bartender_body",
    "rh_commtrader_body",
    "rh_deidrich_body",
    "rh_male_elite_body",
    "rh_male_guard_body",
    "rh_reichman_body",
    "rh_shipdealer_body",
    "rh_wilham_body",
    "sc_scientist1_body",
    "sc_scientist2_body",
    "sc_scientist3_body",
    "sc_scientist4_body",
    "sh_male1_body",
    "sh_male2_body",
    "sh_male3_body",
};

// The 23 names leave one filler, in the last slot of page 8, so a second new name would need a
// ninth page.
inline constexpr std::array<std::string_view, 23> FemaleBodyNicknames{
    "br_darcy_body",
    "br_female_elite_body",
    "br_female_guard_body",
    "br_kaitlyn_body",
    "br_karina_body",
    "ku_female_elite_body",
    "ku_female_guard_body",
    "ku_kym_body",
    "ku_kym_body_bust",
    "ku_kym_body_gen",
    "li_female_elite_body",
    "li_female_guard_body",
    "li_hatcher_body",
    "pl_female1_journeyman_body",
    "pl_female1_peasant_body",
    "pl_female1_peasant_body_bust",
    "pl_female2_journeyman_body",
    "pl_female2_peasant_body",
    "rh_female_elite_body",
    "rh_female_guard_body",
    "rh_greunwald_body",
    "sc_female1_body",
    "sh_female1_body",
};

} // namespace catalogue_lists

// Being inline, this is one object for the whole program, so its address in AllCatalogues is the
// one CatalogueFor refers to.
inline constexpr Catalogue MaleHeads{"MaleHeads", PartKind::Head, 10, 7,
                                     catalogue_lists::MaleHeadNicknames};
inline constexpr Catalogue FemaleHeads{"FemaleHeads", PartKind::Head, 10, 3,
                                       catalogue_lists::FemaleHeadNicknames};
inline constexpr Catalogue MaleBodies{"MaleBodies", PartKind::Body, 3, 16,
                                      catalogue_lists::MaleBodyNicknames};
inline constexpr Catalogue FemaleBodies{"FemaleBodies", PartKind::Body, 3, 8,
                                        catalogue_lists::FemaleBodyNicknames};

// CatalogueOffers searches these and filters by Kind, so parts listed only in a catalogue left out
// here count as not offered. The order does not affect that search.
inline constexpr std::array<const Catalogue*, 4> AllCatalogues{&MaleHeads, &FemaleHeads,
                                                               &MaleBodies, &FemaleBodies};

// A mistyped or misplaced nickname would change a page; these catch it at compile time.
consteval bool IsWellFormed(const Catalogue& catalogue)
{
    const auto size = static_cast<int>(catalogue.Nicknames.size());
    // The binary search in CatalogueOffers relies on ascending order, which also puts duplicates
    // side by side, where adjacent_find sees them. The size must reach into the last page and not
    // run past it: 7 pages of 10 allow 61 to 70 names, so no page is all fillers and no name is
    // left off.
    return std::ranges::is_sorted(catalogue.Nicknames) &&
           std::ranges::adjacent_find(catalogue.Nicknames) == catalogue.Nicknames.end() &&
           size > (catalogue.Pages - 1) * catalogue.SlotsPerPage &&
           size <= catalogue.Pages * catalogue.SlotsPerPage;
}
// The catalogues are named one by one; adding one to AllCatalogues does not get it checked here.
static_assert(IsWellFormed(MaleHeads) && IsWellFormed(FemaleHeads) && IsWellFormed(MaleBodies) &&
              IsWellFormed(FemaleBodies));

// The picker that the Head or Body button opens: the male one for the gender "Male" exactly,
// the female one for any other value.
const Catalogue& CatalogueFor(PartKind kind, std::string_view gender);

} // namespace nb
