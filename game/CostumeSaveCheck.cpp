#include "game/CostumeSaveCheck.h"

#include "core/CostumeFile.h"
#include "core/ProfileFile.h"
#include "core/ProfileNames.h"
#include "game/CostumeSections.h"
#include "platform/HostPath.h"

namespace nb {
namespace {

constexpr std::string_view RestoreHint =
    " File > Restore Original costumes puts the shipped file back (and also resets the "
    "game's costumes).";

std::optional<std::string> UnsetPartsRefusal(const Editor& editor)
{
    const std::string& key = editor.State().CharacterName;
    if (!editor.IsHeadSet() && !editor.IsBodySet())
        return "Not saved: " + key + "'s head and body did not load. Choose them with the Head " +
               "and Body buttons, then save again.";
    if (!editor.IsHeadSet())
        return "Not saved: " + key + "'s head did not load. Choose a head with the Head " +
               "button, then save again.";
    if (!editor.IsBodySet())
        return "Not saved: " + key + "'s body did not load. Choose a body with the Body " +
               "button, then save again.";
    return std::nullopt;
}

} // namespace

std::optional<std::string> EditorCostumesRefusal(const Editor& editor)
{
    const std::filesystem::path file = editor.WorkingFile(EditorCostumesName);
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        return "Not saved: the editor's costume file \"" + PathText(file) + "\" is missing." +
               std::string(RestoreHint);

    const ProfileFile costumes(file);
    std::string missing;
    for (std::string_view key : CostumeSectionNames) {
        if (!costumes.HasSection(CostumeSection(key)))
            missing += (missing.empty() ? "[" : ", [") + CostumeSection(key) + "]";
    }
    if (missing.empty())
        return std::nullopt;
    return "Not saved: the editor's costume file \"" + PathText(file) +
           "\" lacks the character sections " + missing + "." + std::string(RestoreHint);
}

namespace {

// A message box stays readable: the rest is counted.
constexpr std::size_t MostEntriesShown = 8;

std::string SectionCount(std::size_t count)
{
    return count == 1 ? "1 section" : std::to_string(count) + " sections";
}

} // namespace

std::string MessageList(const std::vector<std::string>& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < MostEntriesShown; ++i)
        text += "\n" + entries[i];
    if (entries.size() > MostEntriesShown)
        text += "\n(and " + std::to_string(entries.size() - MostEntriesShown) + " more)";
    return text;
}

std::optional<std::string> LostSectionsRefusal(const Editor& editor, std::string_view rendered,
                                               std::optional<std::string_view> shipped)
{
    if (!shipped)
        return std::nullopt;
    const std::vector<std::string> lost = SectionsLost(*shipped, rendered);
    if (lost.empty())
        return std::nullopt;
    return "Not saved: the editor's costume file \"" +
           PathText(editor.WorkingFile(EditorCostumesName)) + "\" lacks " +
           SectionCount(lost.size()) +
           " that the shipped costume file holds; the save would take them out of the game's "
           "costume file:" +
           MessageList(lost) + "\n\n" + std::string(TrimmedBlanks(RestoreHint));
}

std::string KeptSectionsNote(const std::vector<std::string>& kept)
{
    if (kept.empty())
        return "";
    const std::string lead = "\n\nKept " + SectionCount(kept.size()) + " the editor did not write:";
    return kept.size() == 1 ? lead + " " + kept.front() : lead + MessageList(kept);
}

std::optional<std::string> CostumeSaveRefusal(const Editor& editor)
{
    if (std::optional<std::string> refusal = UnsetPartsRefusal(editor))
        return refusal;
    return EditorCostumesRefusal(editor);
}

} // namespace nb
