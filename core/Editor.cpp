#include "core/Editor.h"

#include "core/CostumeFile.h"
#include "core/PartPicture.h"
#include "core/ProfileFile.h"
#include "platform/HostPath.h"

namespace nb {
namespace {

bool EndsWithSeparator(std::string_view folder)
{
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

} // namespace

Editor::Editor(std::string programFolder, EditorView& view) : m_view(view)
{
    if (!EndsWithSeparator(programFolder))
        programFolder += static_cast<char>(std::filesystem::path::preferred_separator);
    m_state.ProgramFolder = std::move(programFolder);
    m_lockFolder = ProgramFile("");
}

std::filesystem::path Editor::ProgramFile(std::string_view relativeName) const
{
    return HostPath(m_state.ProgramFolder + std::string(relativeName));
}

void Editor::Start()
{
    m_state.CharacterName = "Trent";
    m_state.Gender = MaleGender;
    m_state.SaveMode = CostumesMode;
    m_view.SetSaveCaption("Save " + m_state.CharacterName);
    LoadCharacterCostume(m_state.CharacterName);
}

void Editor::SelectCharacter(std::string_view key, std::string_view gender)
{
    MakeCharacterCurrent(key, gender);
    LoadCharacterCostume(key);
}

void Editor::MakeCharacterCurrent(std::string_view key, std::string_view gender)
{
    m_state.Gender = gender;
    m_state.CharacterName = key;
    m_view.SetSaveCaption("Save " + std::string(key));
}

// The steps run in this order on purpose: a missing picture stops the load, and what the user
// sees afterwards (which values changed, which preview) follows from where it stopped.
void Editor::LoadCharacterCostume(std::string_view key)
{
    // Until a step sets a part, Save must not take the previous character's part for it.
    m_headSet = false;
    m_bodySet = false;
    ProfileFile costumes(ProgramFile(EditorCostumesName));
    const std::string section = CostumeSection(key);

    const std::string head = costumes.ReadString(section, HeadKey, "");
    m_view.ShowHeadPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Head, head));
    m_state.HeadValue = " " + head;
    m_headSet = !head.empty();

    const std::string body = costumes.ReadString(section, BodyKey, "");
    m_state.BodyValue = " " + body;
    m_bodySet = !body.empty();
    costumes.Flush();
    m_view.ShowBodyPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Body, body));
}

void Editor::SetHead(std::string_view nickname)
{
    m_state.HeadValue = " " + std::string(nickname);
    m_headSet = true;
    m_view.ShowHeadPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Head, nickname));
}

void Editor::SetBody(std::string_view nickname)
{
    m_state.BodyValue = " " + std::string(nickname);
    m_bodySet = true;
    m_view.ShowBodyPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Body, nickname));
}

} // namespace nb
