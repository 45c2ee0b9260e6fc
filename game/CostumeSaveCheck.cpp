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
constexpr std::size_t MostSectionsShown = 8;

std::string SectionList(const std::vector<std::string>& sections)
{
    std::string text;
    for (std::size_t i = 0; i < sections.size() && i < MostSectionsShown; ++i)
        text += "\n" + sections[i];
    if (sections.size() > MostSectionsShown)
        text += "\n(and " + std::to_string(sections.size() - MostSectionsShown) + " more)";
    return text;
}

std::string SectionCount(std::size_t count)
{
    return count == 1 ? "1 section" : std::to_string(count) + " sections";
}

} // namespace

std::optional<std::string> LostSectionsRefusal(const Editor& editor, std::string_view rendered,
                                               std::optional<std::string_view> shipped,
                                               std::optional<std::string_view> current)
{
    const std::string file = PathText(editor.WorkingFile(EditorCostumesName));
    if (shipped) {
        const std::vector<std::string> lost = SectionsLost(*shipped, rendered);
        if (!lost.empty())
            return "Not saved: the editor's costume file \"" + file + "\" lacks " +
                   SectionCount(lost.size()) +
                   " that the shipped costume file holds; the save would take them out of the "
                   "game's costume file:" +
                   SectionList(lost) + "\n\n" + std::string(TrimmedBlanks(RestoreHint));
    }
    if (current) {
        const std::vector<std::string> lost = SectionsLost(*current, rendered);
        if (!lost.empty())
            return "Not saved: the game's costume file holds " + SectionCount(lost.size()) +
                   " that the editor's costume file \"" + file +
                   "\" lacks, which the save would remove:" + SectionList(lost) +
                   "\n\nAdd them to the editor's costume file to keep them." +
                   std::string(RestoreHint);
    }
    return std::nullopt;
}

std::optional<std::string> CostumeSaveRefusal(const Editor& editor)
{
    if (std::optional<std::string> refusal = UnsetPartsRefusal(editor))
        return refusal;
    return EditorCostumesRefusal(editor);
}

} // namespace nb
