#pragma once

#include <array>
#include <utility>

namespace nb::test {

// The head and body that the stand-in editor (costume_saver) gives its character in round i:
// SaverCostumes[i % 3]. Head and body go together, so a file holding the head of one round and
// the body of another is no state that a save wrote.
inline constexpr std::array<std::pair<const char*, const char*>, 3> SaverCostumes{{
    {"br_captain_head", "pl_trent_body"},
    {"ge_male1_head", "ku_kym_body"},
    {"pl_female1_head", "br_tobias_body"},
}};

} // namespace nb::test
