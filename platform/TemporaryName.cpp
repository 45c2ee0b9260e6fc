#include "platform/TemporaryName.h"

#include <charconv>

namespace nb {
namespace {

constexpr std::string_view Prefix = ".nb-";
constexpr std::string_view Suffix = ".tmp";

// FNV-1a, 32 bits: stable across builds, platforms and processes.
std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash ^= static_cast<unsigned char>(folded);
        hash *= 16777619u;
    }
    return hash;
}

std::string HashText(std::string_view targetName)
{
    constexpr char Digits[] = "0123456789abcdef";
    const std::uint32_t hash = NameHash(targetName);
    std::string text(8, '0');
    for (int i = 0; i < 8; ++i)
        text[static_cast<std::size_t>(i)] = Digits[(hash >> (28 - 4 * i)) & 0xFu];
    return text;
}

// "PID-N" gives PID; anything else nothing.
std::optional<std::uint32_t> ParseOwner(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size())
        return std::nullopt;
    const std::string_view attempt = rest.substr(dash + 1);
    if (attempt.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint32_t processId = 0;
    const char* end = rest.data() + dash;
    const auto [stop, error] = std::from_chars(rest.data(), end, processId);
    if (error != std::errc() || stop != end || processId == 0)
        return std::nullopt;
    return processId;
}

} // namespace

std::string TemporaryName(std::string_view targetName, std::uint32_t processId, int attempt)
{
    return std::string(Prefix) + HashText(targetName) + "-" + std::to_string(processId) + "-" +
           std::to_string(attempt) + std::string(Suffix);
}

std::optional<std::uint32_t> TemporaryOwner(std::string_view name, std::string_view targetName)
{
    constexpr std::size_t HashLength = 8;
    if (name.starts_with(Prefix) && name.ends_with(Suffix) &&
        name.size() > Prefix.size() + HashLength + Suffix.size()) {
        const std::string_view hash = name.substr(Prefix.size(), HashLength);
        std::string_view rest = name.substr(Prefix.size() + HashLength);
        rest.remove_suffix(Suffix.size());
        if (hash.find_first_not_of("0123456789abcdef") == std::string_view::npos &&
            rest.starts_with('-'))
            return ParseOwner(rest.substr(1));
        return std::nullopt;
    }
    const std::string longForm = std::string(targetName) + ".tmp-";
    if (name.starts_with('.') && name.substr(1).starts_with(longForm))
        return ParseOwner(name.substr(1 + longForm.size()));
    if (name.starts_with(longForm))
        return ParseOwner(name.substr(longForm.size()));
    return std::nullopt;
}

} // namespace nb
