#pragma once

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nb::art {

// The colours of a group of parts, chosen by the nickname's prefix (br_, ku_, li_ ...).
struct Scheme
{
    Colour Cloth; // the main garment
    Colour Trim;  // bands, badges, buttons, piping
    Colour Glow;  // the light behind the figure and anything that shines
};

// Everything a picture is drawn from, read off the nickname alone.
struct PartTraits
{
    std::string Prefix; // "br", "benchmark", "syd" ...
    std::string Role;   // "bartender", "captain", "pirate" ...; empty for a plain character
    bool Female = false;
    bool Empty = false; // the "none" part
    bool Hat = false, Helmet = false, Hurt = false, Worm = false, Bust = false, Gen = false;
    Scheme Colours;
    // A hash of the nickname without its variant suffixes: "x_head" and "x_head_hat" show the
    // same person, one with a hat.
    std::uint64_t Identity = 0;
};

PartTraits DescribePart(std::string_view nickname, bool female);

// A small deterministic random source, seeded from an identity.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    int Below(int count) { return int(Next() % std::uint64_t(count)); }
    // A number in [low, high).
    float Between(float low, float high);

private:
    std::uint64_t m_state;
};

} // namespace nb::art
