#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The sections of a game costume file's text `before` that the text `after` lacks, in the order
// of `before`, each named as a player finds it in the file: "[Costume] nickname = bandit3", or
// "[Hands]" for a section without a nickname. A section is known by its name and its first
// nickname entry, matched as profile files match names (case and blanks around them aside);
// one that `before` holds n times, `after` must hold n times.
std::vector<std::string> SectionsLost(std::string_view before, std::string_view after);

} // namespace nb
