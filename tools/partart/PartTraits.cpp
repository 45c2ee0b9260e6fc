#include "PartTraits.h"

#include <array>
#include <utility>

namespace nb::art {
namespace {

struct PrefixScheme
{
    std::string_view Prefix;
    Scheme Colours;
};

constexpr std::array<PrefixScheme, 11> Schemes{{
    {"br", {Hex(0x27408f), Hex(0xd9b24a), Hex(0x3a64ff)}},
    {"ku", {Hex(0x9c1f2b), Hex(0xeee3cf), Hex(0xff3848)}},
    {"li", {Hex(0x1b6a73), Hex(0xc9d6de), Hex(0x26d3dc)}},
    {"rh", {Hex(0x545b45), Hex(0xc02d24), Hex(0xe0542e)}},
    {"pi", {Hex(0x6b4223), Hex(0xe8802a), Hex(0xff9326)}},
    {"pl", {Hex(0x57468a), Hex(0xcdbdf5), Hex(0x9b6dff)}},
    {"sc", {Hex(0xe4ebf0), Hex(0x2fb2e6), Hex(0x41d2ff)}},
    {"sh", {Hex(0x4b2352), Hex(0xd672c4), Hex(0xc43fd4)}},
    {"ge", {Hex(0x86652a), Hex(0xf0c66c), Hex(0xe6a232)}},
    {"benchmark", {Hex(0x7d8da0), Hex(0x63e3ff), Hex(0x4fb8ff)}},
    {"syd", {Hex(0x3b7a2c), Hex(0xa8f24a), Hex(0x7dff3c)}},
}};

constexpr Scheme NeutralScheme{Hex(0x3a4660), Hex(0x56637d), Hex(0x2a3350)};

constexpr std::array<std::string_view, 12> Roles{
    "bartender",  "captain", "sales",     "commtrader", "elite",   "guard",
    "shipdealer", "pirate",  "scientist", "journeyman", "peasant", "newscaster"};

std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= std::uint8_t(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Takes a variant suffix off the end, if there is one.
bool TakeSuffix(std::string& name, std::string_view suffix)
{
    if (name.size() <= suffix.size() || !name.ends_with(suffix))
        return false;
    name.resize(name.size() - suffix.size());
    return true;
}

} // namespace

PartTraits DescribePart(std::string_view nickname, bool female)
{
    PartTraits traits;
    traits.Female = female;
    traits.Empty = nickname == "none";
    traits.Colours = NeutralScheme;

    std::string base(nickname);
    for (bool found = true; found;) {
        found = false;
        for (auto [suffix, flag] : {std::pair{"_hat", &traits.Hat},
                                    {"_helmet", &traits.Helmet},
                                    {"_hurt", &traits.Hurt},
                                    {"_worm", &traits.Worm},
                                    {"_bust", &traits.Bust},
                                    {"_gen", &traits.Gen}}) {
            if (TakeSuffix(base, suffix)) {
                *flag = true;
                found = true;
            }
        }
    }
    traits.Identity = Fnv1a(base);

    const std::size_t underscore = base.find('_');
    traits.Prefix = base.substr(0, underscore);
    for (const PrefixScheme& scheme : Schemes)
        if (scheme.Prefix == traits.Prefix)
            traits.Colours = scheme.Colours;
    for (std::string_view role : Roles)
        if (base.find(role) != std::string::npos)
            traits.Role = role;
    if (traits.Role.empty() && traits.Prefix == "sc")
        traits.Role = "scientist";
    return traits;
}

std::uint64_t Dice::Next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Dice::Between(float low, float high)
{
    return low + (high - low) * float(Next() >> 40) / float(1ull << 24);
}

} // namespace nb::art
