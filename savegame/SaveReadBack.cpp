#include "savegame/SaveReadBack.h"

#include "core/ProfileLine.h"
#include "core/ProfileNames.h"
#include "platform/Text.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nb {
namespace {

// Names match case-insensitively (ASCII) with blanks around them ignored, as ProfileFile
// matches them; this is the name's key in the maps below.
std::string NameKey(std::string_view name)
{
    std::string key(TrimmedProfileBlanks(name));
    for (char& c : key)
        c = AsciiLower(c);
    return key;
}

struct Entry
{
    std::string Key;   // as written, trimmed
    std::string Value; // as a read returns it
};

struct Section
{
    std::string Name; // as written, trimmed
    std::vector<Entry> Entries;
    std::unordered_map<std::string, std::size_t> ByKey; // first entry of each name
};

// The sections a profile reader sees, in file order: the first section of each name, and in
// it the first entry of each key, with its value as a read returns it. Lines are read as
// ProfileFile reads them.
class ProfileView
{
public:
    explicit ProfileView(std::string_view text)
    {
        Section* current = nullptr;
        const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        for (std::size_t begin = start; begin < text.size();) {
            const ProfileLineEnd end = ProfileLineAt(text, begin);
            const ProfileLine line = ParseProfileLine(text.substr(begin, end.ContentEnd - begin));
            begin = end.End;
            if (line.Is == ProfileLine::Kind::Section) {
                const auto [at, added] =
                    m_byName.try_emplace(NameKey(line.Name), m_sections.size());
                if (added)
                    m_sections.push_back({std::string(line.Name), {}, {}});
                current = added ? &m_sections.back() : nullptr;
            } else if (line.Is == ProfileLine::Kind::Entry && current &&
                       current->ByKey.try_emplace(NameKey(line.Name), current->Entries.size())
                           .second) {
                // A key alone reads as nothing, as the platform reads its default.
                current->Entries.push_back(
                    {std::string(line.Name),
                     std::string(line.Value ? UnquotedProfileValue(*line.Value) : "")});
            }
        }
    }

    const std::vector<Section>& Sections() const { return m_sections; }

    const Section* Find(const std::string& name) const
    {
        const auto found = m_byName.find(NameKey(name));
        return found == m_byName.end() ? nullptr : &m_sections[found->second];
    }

private:
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_byName;
};

} // namespace

std::string ReadBackDifference(std::string_view written, std::string_view readBack)
{
    const ProfileView expected(written);
    const ProfileView actual(readBack);
    for (const Section& section : expected.Sections()) {
        const Section* found = actual.Find(section.Name);
        if (!found)
            return "the section [" + section.Name + "] is missing";
        for (const Entry& entry : section.Entries) {
            const auto at = found->ByKey.find(NameKey(entry.Key));
            if (at == found->ByKey.end())
                return "the entry \"" + entry.Key + "\" of [" + section.Name + "] is missing";
            const std::string& value = found->Entries[at->second].Value;
            if (value != entry.Value)
                return "the entry \"" + entry.Key + "\" of [" + section.Name + "] reads \"" +
                       value + "\" instead of \"" + entry.Value + "\"";
        }
    }
    return "";
}

} // namespace nb
