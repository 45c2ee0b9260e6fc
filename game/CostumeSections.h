#pragma once

#include "core/PartPicture.h"

#include <functional>
#include <optional>
#include <span>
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
// differ from what each of `editorsOwn` holds there: what it would have written, the shipped
// file that Restore writes; none: unknown, so none is its own) and that `after` replaces, in the
// order of `before`: "Sinclair: head mod_cyborg_head". A story character is named by its
// Character-menu key, another section by its nickname, or as "[Name]" without one. Sections
// are matched as SectionsLost matches them, the nth of an identity with the nth; a section
// `after` lacks is left out.
std::vector<std::string> PartsReplaced(std::string_view before,
                                       std::span<const std::string_view> editorsOwn,
                                       std::string_view after);

// The editor's costume file's text with the sections of the game's costume file that it lacks
// (a mod's, a game update's, a hand edit's; matched as SectionsLost matches them, a character
// section of the editor's by the name it renders to) taken in: each after the section that
// precedes it in the game's file and that the editor's text holds too (before the editor's
// first section when none does), so the rendering keeps the game file's order. A taken section
// keeps its lines byte for byte, with the editor's text's line breaks.
struct SectionsTaken
{
    std::string EditorText;
    std::vector<std::string> Taken; // each named as SectionsLost names it, in the game's order
};
SectionsTaken TakeSectionsOf(std::string_view game, std::string_view editorText);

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

// The head and body parts that the game's costume file `game` wears in sections the shipped
// copy `shipped` holds too, where neither that section of the shipped copy nor any other wears
// them and `known` does not know them (a catalogue's parts are the player's own choices): what
// a game update or a mod brought, which writing the shipped copy would replace. Named as
// PartsReplaced names them, in the order of `game`.
std::vector<std::string>
PartsBeyondShipped(std::string_view game, std::string_view shipped,
                   const std::function<bool(PartKind, std::string_view)>& known);

} // namespace nb
