#include "platform/SaveFormat.h"

#include <array>
#include <bit>
#include <cstring>

namespace nb {
namespace {

// The keystream: xorshift32 from a fixed seed, one step per byte, its top byte used.
constexpr std::uint32_t KeystreamSeed = 0x2545F491u;

constexpr std::uint32_t NextState(std::uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// A step is linear over the bits, so n steps are one 32 x 32 bit matrix: Columns[i] is the
// image of bit i. Squaring it reaches any step count in a few dozen products, which lets
// independent lanes start far into the stream.
struct Steps
{
    std::array<std::uint32_t, 32> Columns{};

    constexpr std::uint32_t Apply(std::uint32_t x) const
    {
        std::uint32_t result = 0;
        for (int bit = 0; bit < 32; ++bit)
            if ((x >> bit) & 1u)
                result ^= Columns[static_cast<std::size_t>(bit)];
        return result;
    }
    constexpr Steps Then(const Steps& next) const
    {
        Steps both;
        for (std::size_t bit = 0; bit < 32; ++bit)
            both.Columns[bit] = next.Apply(Columns[bit]);
        return both;
    }
};

constexpr Steps OneStep()
{
    Steps one;
    for (std::size_t bit = 0; bit < 32; ++bit)
        one.Columns[bit] = NextState(1u << bit);
    return one;
}

// The state `count` steps after `state`.
std::uint32_t JumpAhead(std::uint32_t state, std::size_t count)
{
    Steps power = OneStep();
    for (; count != 0; count >>= 1) {
        if (count & 1u)
            state = power.Apply(state);
        power = power.Then(power);
    }
    return state;
}

// Lanes step side by side through their own stretch of the bytes: one state's steps depend on
// each other, the lanes' do not, so the processor runs them at once, several in one vector.
constexpr std::size_t Lanes = 16;

// Each lane's next four keystream bytes, as they lie in memory.
inline void NextFourBytes(std::array<std::uint32_t, Lanes>& lanes,
                          std::array<std::uint32_t, Lanes>& words)
{
    words = {};
    for (int i = 0; i < 4; ++i) {
        const int shift = std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i;
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            lanes[lane] = NextState(lanes[lane]);
            words[lane] |= (lanes[lane] >> 24) << shift;
        }
    }
}

} // namespace

void ObfuscateInPlace(std::span<char> text)
{
    char* const bytes = text.data();
    const std::size_t size = text.size();
    const std::size_t stretch = size / Lanes / 4 * 4;
    std::uint32_t state = KeystreamSeed;
    if (stretch > 0) {
        std::array<std::uint32_t, Lanes> lanes{};
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            lanes[lane] = JumpAhead(KeystreamSeed, lane * stretch);
        std::array<std::uint32_t, Lanes> words{};
        for (std::size_t at = 0; at < stretch; at += 4) {
            NextFourBytes(lanes, words);
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                char* const word = bytes + lane * stretch + at;
                std::uint32_t value;
                std::memcpy(&value, word, 4);
                value ^= words[lane];
                std::memcpy(word, &value, 4);
            }
        }
        state = lanes[Lanes - 1];
    }
    for (std::size_t at = Lanes * stretch; at < size; ++at) {
        state = NextState(state);
        bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ (state >> 24));
    }
}

std::string Obfuscated(std::string_view bytes)
{
    std::string result(bytes);
    ObfuscateInPlace(result);
    return result;
}

std::string EncodeSave(std::string_view text)
{
    std::string save;
    save.reserve(SaveHeader.size() + text.size());
    save.append(SaveHeader).append(text);
    ObfuscateInPlace(std::span(save).subspan(SaveHeader.size()));
    return save;
}

std::optional<std::string> DecodeSave(std::string_view save)
{
    if (!save.starts_with(SaveHeader))
        return std::nullopt;
    save.remove_prefix(SaveHeader.size());
    return Obfuscated(save);
}

} // namespace nb
