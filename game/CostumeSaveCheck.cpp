#include "game/CostumeSaveCheck.h"

#include "core/CostumeFile.h"
#include "core/ProfileFile.h"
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

std::optional<std::string> EditorFileRefusal(const Editor& editor)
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

} // namespace

std::optional<std::string> CostumeSaveRefusal(const Editor& editor)
{
    if (std::optional<std::string> refusal = UnsetPartsRefusal(editor))
        return refusal;
    return EditorFileRefusal(editor);
}

} // namespace nb
