#pragma once

#include "catalogue/Catalogue.h"
#include "core/TriedParts.h"

#include <cstdint>
#include <random>
#include <string_view>

namespace nb {

// The parts a random look leaves as they are.
struct HeldParts
{
    bool Head = false;
    bool Body = false;
};

// Random looks for a character: a head and a body from its catalogues, never "none". The draws
// follow from the seed alone, the same on every system and standard library, so a test that
// sets the seed knows the looks it gets.
class RandomLook
{
public:
    explicit RandomLook(std::uint32_t seed) : m_engine(seed) {}
    void Reseed(std::uint32_t seed) { m_engine.seed(seed); }

    // A head of `heads` and a body of `bodies`, each another than the part shown now where its
    // catalogue offers another; "" for a held part.
    TriedParts Draw(const Catalogue& heads, const Catalogue& bodies, std::string_view shownHead,
                    std::string_view shownBody, HeldParts held);

private:
    std::string_view DrawPart(const Catalogue& parts, std::string_view shown);

    // Specified to the bit by the standard, unlike the library's distributions.
    std::mt19937 m_engine;
};

} // namespace nb
