#include "savegame/SaveReadBack.h"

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
    std::string key(TrimmedBlanks(name));
    for (char& c : key)
        c = AsciiLower(c);
    return key;
}

struct Entry
{
    std::string Key;   // as written, trimmed
    std::string Value; // trimmed
};

struct Section
{
    std::string Name; // as written, trimmed
    std::vector<Entry> Entries;
    std::unordered_map<std::string, std::size_t> ByKey; // first entry of each name
};

// The sections a profile reader sees, in file order: the first section of each name, and in
// it the first entry of each key. Lines are read as ProfileFile reads them.
class ProfileView
{
public:
    explicit ProfileView(std::string_view text)
    {
        Section* current = nullptr;
        std::string_view rest = text;
        if (rest.starts_with("\xEF\xBB\xBF"))
            rest.remove_prefix(3);
        LineReader lines(rest);
        for (std::string_view line; lines.Next(line);) {
            line = TrimmedBlanks(line);
            if (line.starts_with('[')) {
                const std::size_t close = line.rfind(']');
                if (close == std::string_view::npos)
                    continue;
                const std::string_view name = line.substr(1, close - 1);
                const auto [at, added] = m_byName.try_emplace(NameKey(name), m_sections.size());
                if (added)
                    m_sections.push_back({std::string(TrimmedBlanks(name)), {}, {}});
                current = added ? &m_sections.back() : nullptr;
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!current || line.empty() || line.front() == ';' || equals == std::string_view::npos)
                continue;
            const std::string_view key = line.substr(0, equals);
            if (current->ByKey.try_emplace(NameKey(key), current->Entries.size()).second)
                current->Entries.push_back({std::string(TrimmedBlanks(key)),
                                            std::string(TrimmedBlanks(line.substr(equals + 1)))});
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
