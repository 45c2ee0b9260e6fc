#include "game/CostumeSections.h"

#include "core/CharacterTable.h"
#include "core/CostumeFile.h"
#include "core/ProfileLine.h"
#include "core/ProfileNames.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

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
    bool NicknameRead = false;
    // Where it lies in its text: from its header line up to the next header, or the end.
    std::size_t Begin = 0;
    std::size_t End = 0;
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
    // Lines as the game's profile reader takes them; a UTF-8 byte-order mark is none of the
    // first line's.
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (std::size_t lineBegin = start; lineBegin < text.size();) {
        const ProfileLineEnd end = ProfileLineAt(text, lineBegin);
        const ProfileLine line =
            ParseProfileLine(text.substr(lineBegin, end.ContentEnd - lineBegin));
        if (line.Is == ProfileLine::Kind::Section) {
            if (!sections.empty())
                sections.back().End = lineBegin;
            Section& section = sections.emplace_back();
            section.Name = line.Name;
            section.Begin = lineBegin;
            section.End = text.size();
        } else if (line.Is == ProfileLine::Kind::Entry && line.Value && !sections.empty()) {
            Section& section = sections.back();
            const std::string_view value = UnquotedProfileValue(*line.Value);
            if (!section.NicknameRead && SameProfileName(line.Name, NicknameKey)) {
                section.Nickname = value;
                section.NicknameRead = true;
            }
            for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
                if (!section.Parts[part] && SameProfileName(line.Name, PartKeys[part]))
                    section.Parts[part] = std::string(value);
            }
        }
        lineBegin = end.End;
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

// The editor's costume file's sections, each known by the name it has in the game's file.
std::vector<Section> EditorSectionsOf(std::string_view editorText)
{
    std::vector<Section> sections = SectionsOf(editorText);
    for (Section& section : sections)
        section.Name = RenderedSectionName(section.Name);
    return sections;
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
                                       std::span<const std::string_view> editorsOwn,
                                       std::string_view after)
{
    std::vector<std::vector<Section>> ownTexts;
    ownTexts.reserve(editorsOwn.size());
    for (std::string_view own : editorsOwn)
        ownTexts.push_back(SectionsOf(own));
    std::vector<std::map<std::string, std::vector<const Section*>>> own;
    own.reserve(ownTexts.size());
    for (const std::vector<Section>& sections : ownTexts)
        own.push_back(ByIdentity(sections));
    const std::vector<Section> afterSections = SectionsOf(after);
    const auto kept = ByIdentity(afterSections);
    std::map<std::string, std::size_t> seen;
    std::vector<std::string> replaced;
    for (const Section& section : SectionsOf(before)) {
        const std::string identity = section.Identity();
        const std::size_t n = seen[identity]++;
        const Section* afterSection = Counterpart(kept, identity, n);
        if (afterSection == nullptr)
            continue; // a lost section is refused before anything is written
        for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
            const std::optional<std::string>& value = section.Parts[part];
            if (!value || afterSection->Parts[part] == value)
                continue;
            if (std::ranges::any_of(own, [&](const auto& byIdentity) {
                    const Section* ownSection = Counterpart(byIdentity, identity, n);
                    return ownSection != nullptr && ownSection->Parts[part] == value;
                }))
                continue;
            replaced.push_back(CharacterShown(section) + ": " + std::string(PartKeys[part]) + " " +
                               *value);
        }
    }
    return replaced;
}

namespace {

// The line break style of a text: CR LF when it has any, LF otherwise.
std::string_view LineBreakOf(std::string_view text)
{
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// A section's lines with the given line breaks, the last one ended too.
std::string WithLineBreaks(std::string_view lines, std::string_view lineBreak)
{
    std::string text;
    LineReader reader(lines);
    for (std::string_view line; reader.Next(line);)
        text.append(line).append(lineBreak);
    return text;
}

} // namespace

SectionsTaken TakeSectionsOf(std::string_view game, std::string_view editorText)
{
    const std::vector<Section> gameSections = SectionsOf(game);
    const std::vector<Section> editorSections = EditorSectionsOf(editorText);
    const auto inEditor = ByIdentity(editorSections);
    const std::string_view lineBreak = LineBreakOf(editorText);

    // Where each taken section goes in the editor's text, in the game file's order.
    std::vector<std::pair<std::size_t, std::string>> insertions;
    std::size_t at = editorSections.empty() ? editorText.size() : editorSections.front().Begin;
    std::map<std::string, std::size_t> seen;
    SectionsTaken taken;
    for (const Section& section : gameSections) {
        const std::string identity = section.Identity();
        if (const Section* counterpart = Counterpart(inEditor, identity, seen[identity]++)) {
            at = counterpart->End;
            continue;
        }
        insertions.emplace_back(
            at, WithLineBreaks(game.substr(section.Begin, section.End - section.Begin), lineBreak));
        taken.Taken.push_back(section.Shown());
    }

    // The editor's file may order its sections otherwise than the game's.
    std::ranges::stable_sort(insertions, {}, &std::pair<std::size_t, std::string>::first);
    std::string& text = taken.EditorText;
    std::size_t copied = 0;
    for (const auto& [position, lines] : insertions) {
        text.append(editorText.substr(copied, position - copied));
        copied = position;
        // A last line without its line break would run into the section's header.
        if (!text.empty() && text.back() != '\n')
            text.append(lineBreak);
        text.append(lines);
    }
    text.append(editorText.substr(copied));
    return taken;
}

std::vector<std::string>
PartsBeyondShipped(std::string_view game, std::string_view shipped,
                   const std::function<bool(PartKind, std::string_view)>& known)
{
    const std::vector<Section> shippedSections = SectionsOf(shipped);
    const auto inShipped = ByIdentity(shippedSections);
    std::set<std::string, std::less<>> shippedParts[std::size(PartKeys)];
    for (const Section& section : shippedSections) {
        for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
            if (section.Parts[part])
                shippedParts[part].insert(*section.Parts[part]);
        }
    }
    std::map<std::string, std::size_t> seen;
    std::vector<std::string> beyond;
    for (const Section& section : SectionsOf(game)) {
        const std::string identity = section.Identity();
        const Section* counterpart = Counterpart(inShipped, identity, seen[identity]++);
        if (counterpart == nullptr)
            continue; // kept as it is (TakeSectionsOf)
        for (std::size_t part = 0; part < std::size(PartKeys); ++part) {
            const std::optional<std::string>& value = section.Parts[part];
            if (!value || value->empty() || counterpart->Parts[part] == value ||
                shippedParts[part].contains(*value) ||
                known(part == 0 ? PartKind::Head : PartKind::Body, *value))
                continue;
            beyond.push_back(CharacterShown(section) + ": " + std::string(PartKeys[part]) + " " +
                             *value);
        }
    }
    return beyond;
}

} // namespace nb
