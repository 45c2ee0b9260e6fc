#include "Person.h"

#include <array>

namespace nb::art {
namespace {

constexpr std::array<Colour, 6> SkinTones{Hex(0xf1cdb0), Hex(0xe2b08a), Hex(0xc98d63),
                                          Hex(0xa86c44), Hex(0x7d4e2f), Hex(0x5b3622)};
constexpr std::array<Colour, 8> HairColours{Hex(0x1d1a1f), Hex(0x3a2518), Hex(0x6b4127),
                                            Hex(0x8e3b1f), Hex(0xc9a055), Hex(0xdcd4c2),
                                            Hex(0x85878f), Hex(0x2b2d3a)};
constexpr std::array<Colour, 4> EyeColours{Hex(0x3b6fb3), Hex(0x4f8a45), Hex(0x6b4624),
                                           Hex(0x56606e)};

} // namespace

Person DescribePerson(const PartTraits& traits)
{
    Dice dice(traits.Identity);
    Person person;
    person.Skin = SkinTones[std::size_t(dice.Below(int(SkinTones.size())))];
    person.Hair = HairColours[std::size_t(dice.Below(int(HairColours.size())))];
    person.Eyes = EyeColours[std::size_t(dice.Below(int(EyeColours.size())))];
    person.HairStyle = dice.Below(6);
    person.Beard = !traits.Female && dice.Below(3) == 0;
    person.Glasses = traits.Role == "scientist" || dice.Below(9) == 0;
    if (traits.Prefix == "pi") {
        const int mark = dice.Below(3);
        person.EyePatch = mark == 0;
        person.Scar = mark == 1;
        person.Bandana = dice.Below(2) == 0;
        person.Beard = !traits.Female && dice.Below(3) != 0;
    }
    if (traits.Prefix == "benchmark") {
        person.Skin = Hex(0xaab6c6);
        person.Eyes = traits.Colours.Trim;
    }
    if (traits.Prefix == "syd")
        person.Hair = traits.Colours.Trim;
    return person;
}

} // namespace nb::art
