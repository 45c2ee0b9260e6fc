#pragma once

#include <array>
#include <string_view>

namespace nb {

struct Character
{
    std::string_view MenuCaption;
    std::string_view Key; // names the section "Costume" + Key and shows in "Save " + Key
    std::string_view Gender;
};

// The Character menu, in menu order. The caption "Quintane" and the key "Quintaine" differ on
// purpose: the key is the game's section name.
inline constexpr std::array<Character, 6> CharacterTable{{
    {"Trent", "Trent", "Male"},
    {"Juni", "Juni", "Female"},
    {"Orillion", "Orillion", "Male"},
    {"Quintane", "Quintaine", "Male"},
    {"Sinclair", "Sinclair", "Female"},
    {"Tobias", "Tobias", "Male"},
}};

// The Character menu's caption of the character with key, or key itself if none has it.
constexpr std::string_view MenuCaptionOf(std::string_view key)
{
    for (const Character& character : CharacterTable) {
        if (character.Key == key)
            return character.MenuCaption;
    }
    return key;
}

} // namespace nb
