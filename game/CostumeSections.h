#pragma once

#include <optional>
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

// The head and body parts of the sections of `before` that the editor did not write (they
// differ from `editorsOwn`, what it would have written there; nothing: unknown, so none is its
// own) and that `after` replaces, in the order of `before`: "Sinclair: head mod_cyborg_head".
// A story character is named by its Character-menu key, another section by its nickname, or
// as "[Name]" without one. Sections are matched as SectionsLost matches them, the nth of an
// identity with the nth; a section `after` lacks is left out.
std::vector<std::string> PartsReplaced(std::string_view before,
                                       std::optional<std::string_view> editorsOwn,
                                       std::string_view after);

// What one story character wears in a costume file; a part without an entry is empty.
struct CharacterParts
{
    std::string Character; // the Character menu's key
    std::string Head;
    std::string Body;
};

// What each story character wears in a costume file's text, the game's or the editor's, in
// the Character menu's order: the first section named Costume<Key> (the editor's file) or whose
// nickname is the key (the game's [Costume] sections), its first head and body entries. A character
// without a section is left out.
std::vector<CharacterParts> CharactersParts(std::string_view text);

// What `character` wears by the first section of that name in a profile text (a saved game's
// [Player]): its first head and body entries. Nothing when the text has no such section.
std::optional<CharacterParts> SectionParts(std::string_view text, std::string_view sectionName,
                                           std::string_view character);

} // namespace nb
