#pragma once

#include "PartTraits.h"

namespace nb::art {

// Who wears the part: the same for a part and its variants.
struct Person
{
    Colour Skin;
    Colour Hair;
    Colour Eyes;
    int HairStyle = 0; // an index into the head drawer's styles for the person's gender
    bool Beard = false;
    bool Glasses = false;
    bool EyePatch = false;
    bool Scar = false;
    bool Bandana = false;
};

Person DescribePerson(const PartTraits& traits);

} // namespace nb::art
