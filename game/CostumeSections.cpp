/*
 * Turns costume texts into lists of sections and answers questions about them: what a rewrite
 * would drop, which parts it would replace, and what a character wears. SectionsOf is the single
 * parser behind all of these, and each call parses its texts afresh, with no state kept between
 * calls. Where two texts are compared, sections are paired by Identity and by their position among
 * equals, because a name and nickname may occur more than once.
 */
#include "game/CostumeSections.h"

#include "core/CharacterTable.h"
#include "core/CostumeFile.h"
#include "core/ProfileNames.h"
#include "platform/Text.h"

#include <iterator>
#include <map>
#include <optional>

namespace nb {
namespace {

constexpr std::string_view NicknameKey = "nickname";
// The order is relied on: Parts is indexed in step with this array, and the code that fills
// CharacterParts takes index 0 as the head and 1 as the body.
constexpr std::string_view PartKeys[] = {"head", "body"};

struct Section
{
    std::string Name;     // as written, blanks around it aside
    std::string Nickname; // "" when it has none
    // Tells an empty nickname entry from none at all, so that a first "nickname =" is not
    // overridden by a later one.
    bool NicknameRead = false;
    // The first head and body entries, as the game reads them; nothing when there is none.
    std::optional<std::string> Parts[std::size(PartKeys)];

    std::string Shown() const
    {
        return "[" + Name + "]" + (Nickname.empty() ? "" : " nickname = " + Nickname);
    }

    // The line break keeps the two halves apart: each comes from a single line, so "ab" with "c"
    // cannot equal "a" with "bc". "[Costume]" with nickname Bandit3 gives "costume", a line break
    // and "bandit3".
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
            // The last bracket closes the name, and anything after it is ignored: "[Hands]" has it
            // at index 6, so five characters are taken. A line without one opens no section, and
            // the entries below it still count for the section before.
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos)
                sections.push_back({std::string(TrimmedBlanks(line.substr(1, close - 1))), {}, false, {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        // Entries above the first section belong to none and are dropped; this test also guards
        // the back() call below.
        if (sections.empty() || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        Section& section = sections.back();
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = TrimmedBlanks(line.substr(equals + 1));
        if (!section.NicknameRead && SameProfileName(key, NicknameKey)) {
            section.Nickname = value;
            section.NicknameRead = true;
        }
        for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
            // The first entry wins even when its value is empty, as the optional then holds ""
            // rather than nothing.
            if (!section.Parts[part] && SameProfileName(key, PartKeys[part]))
                section.Parts[part] = std::string(value);
        }
    }
    return sections;
}

// The sections of a text by identity, each identity's in file order.
std::map<std::string, std::vector<const Section*>> ByIdentity(const std::vector<Section>& sections)
{
    std::map<std::string, std::vector<const Section*>> byIdentity;
    // The map points into the caller's vector, which must outlive it and must not grow meanwhile.
    for (const Section& section : sections)
        byIdentity[section.Identity()].push_back(&section);
    return byIdentity;
}

// The nth section of an identity in another text, if it has that many.
const Section* Counterpart(const std::map<std::string, std::vector<const Section*>>& byIdentity,
                           const std::string& identity, std::size_t n)
{
    const auto found = byIdentity.find(identity);
    // Counting starts at 0, so n = 1 asks for the second section and gives null when there is just
    // one.
    return found != byIdentity.end() && n < found->second.size() ? found->second[n] : nullptr;
}

// A story character by the key the Character menu uses, else the nickname or section as
// written.
std::string CharacterShown(const Section& section)
{
    for (const Character& character : CharacterTable) {
        if (SameProfileName(section.Nickname, character.Key))
            return std::string(character.Key);
    }
    return section.Nickname.empty() ? "[" + section.Name + "]" : section.Nickname;
}

} // namespace

std::vector<std::string> SectionsLost(std::string_view before, std::string_view after)
{
    std::map<std::string, int> kept;
    for (const Section& section : SectionsOf(after))
        ++kept[section.Identity()];
    std::vector<std::string> lost;
    for (const Section& section : SectionsOf(before)) {
        // Each section of the old text uses up one match. With two equal sections before and one
        // after, the count goes from 1 to 0 and the second is reported lost.
        int& count = kept[section.Identity()];
        if (count > 0)
            --count;
        else
            lost.push_back(section.Shown());
    }
    return lost;
}

std::vector<CharacterParts> CharactersParts(std::string_view text)
{
    const std::vector<Section> sections = SectionsOf(text);
    std::vector<CharacterParts> worn;
    for (const Character& character : CharacterTable) {
        for (const Section& section : sections) {
            // Either match is enough, so a section is skipped only when both its name and its
            // nickname differ.
            if (!SameProfileName(section.Name, CostumeSection(character.Key)) &&
                !SameProfileName(section.Nickname, character.Key))
                continue;
            worn.push_back({std::string(character.Key), section.Parts[0].value_or(""),
                            section.Parts[1].value_or("")});
            break;
        }
    }
    return worn;
}

std::optional<CharacterParts> SectionParts(std::string_view text, std::string_view sectionName,
                                           std::string_view character)
{
    for (const Section& section : SectionsOf(text)) {
        if (SameProfileName(section.Name, sectionName))
            return CharacterParts{std::string(character), section.Parts[0].value_or(""),
                                  section.Parts[1].value_or("")};
    }
    return std::nullopt;
}

std::vector<std::string> PartsReplaced(std::string_view before,
                                       std::optional<std::string_view> editorsOwn,
                                       std::string_view after)
{
    // These lists are kept in named variables because the maps below hold pointers into them.
    const std::vector<Section> ownSections = editorsOwn ? SectionsOf(*editorsOwn)
                                                        : std::vector<Section>{};
    const std::vector<Section> afterSections = SectionsOf(after);
    const auto own = ByIdentity(ownSections);
    const auto kept = ByIdentity(afterSections);
    std::map<std::string, std::size_t> seen;
    std::vector<std::string> replaced;
    for (const Section& section : SectionsOf(before)) {
        const std::string identity = section.Identity();
        // Yields the count before raising it: 0 for the first section of this identity, 1 for the
        // next.
        const std::size_t n = seen[identity]++;
        const Section* ownSection = Counterpart(own, identity, n);
        const Section* afterSection = Counterpart(kept, identity, n);
        if (afterSection == nullptr)
            continue; // a lost section is refused before anything is written
        for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
            const std::optional<std::string>& value = section.Parts[part];
            // Values are compared exactly, case included. An entry that the new text lacks
            // altogether also counts as replaced.
            if (!value || afterSection->Parts[part] == value)
                continue;
            // If the file has head x, the editor's own text x and the new text y, the change is
            // the editor's own and goes unlisted; with z in the file it is listed.
            if (editorsOwn && ownSection != nullptr && ownSection->Parts[part] == value)
                continue;
            replaced.push_back(CharacterShown(section) + ": " + std::string(PartKeys[part]) + " " +
                               *value);
        }
    }
    return replaced;
}

} // namespace nb
