#include "game/CostumeSections.h"

#include "core/ProfileNames.h"
#include "platform/Text.h"

#include <map>

namespace nb {
namespace {

constexpr std::string_view NicknameKey = "nickname";

struct Section
{
    std::string Name;     // as written, blanks around it aside
    std::string Nickname; // "" when it has none
    bool NicknameRead = false;

    std::string Shown() const
    {
        return "[" + Name + "]" + (Nickname.empty() ? "" : " nickname = " + Nickname);
    }

    std::string Identity() const
    {
        std::string identity = Name + '\n' + Nickname;
        for (char& c : identity)
            c = AsciiLower(c);
        return identity;
    }
};

std::vector<Section> SectionsOf(std::string_view text)
{
    std::vector<Section> sections;
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        line = TrimmedBlanks(line);
        if (line.starts_with('[')) {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos)
                sections.push_back({std::string(TrimmedBlanks(line.substr(1, close - 1))), {}, false});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (sections.empty() || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        Section& section = sections.back();
        if (!section.NicknameRead && SameProfileName(line.substr(0, equals), NicknameKey)) {
            section.Nickname = TrimmedBlanks(line.substr(equals + 1));
            section.NicknameRead = true;
        }
    }
    return sections;
}

} // namespace

std::vector<std::string> SectionsLost(std::string_view before, std::string_view after)
{
    std::map<std::string, int> kept;
    for (const Section& section : SectionsOf(after))
        ++kept[section.Identity()];
    std::vector<std::string> lost;
    for (const Section& section : SectionsOf(before)) {
        int& count = kept[section.Identity()];
        if (count > 0)
            --count;
        else
            lost.push_back(section.Shown());
    }
    return lost;
}

} // namespace nb
