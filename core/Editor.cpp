#include "core/Editor.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/PartPicture.h"
#include "core/ProfileFile.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"

#include <system_error>

namespace nb {
namespace {

bool EndsWithSeparator(std::string_view folder)
{
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

// ProgramFolder ends with a separator, and Windows' C runtime finds no folder "C:\x\" when
// comparing folders: "C:\x" is the same folder.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& folder)
{
    return folder.has_filename() ? folder : folder.parent_path();
}

// A part the costume file lacks would otherwise be reported as a missing picture "heads\.jpg".
[[noreturn]] void ThrowNoPart(const std::filesystem::path& costumes, std::string_view key,
                              std::string_view part)
{
    std::error_code ignored;
    if (!std::filesystem::exists(costumes, ignored))
        throw EditorError("The costume file \"" + PathText(costumes) +
                          "\" is missing, so it has no " + std::string(part) + " for " +
                          std::string(key) +
                          ". File > Restore Original costumes puts the shipped one back.");
    throw EditorError("The costume file \"" + PathText(costumes) + "\" has no " +
                      std::string(part) + " for " + std::string(key) + ": its section [" +
                      CostumeSection(key) + "] holds no \"" + std::string(part) + "\" entry.");
}

} // namespace

Editor::Editor(std::string programFolder, EditorView& view, std::filesystem::path workingFolder)
    : m_view(view)
{
    if (!EndsWithSeparator(programFolder))
        programFolder += static_cast<char>(std::filesystem::path::preferred_separator);
    m_state.ProgramFolder = std::move(programFolder);
    m_workingFolder =
        workingFolder.empty() ? HostPath(m_state.ProgramFolder) : std::move(workingFolder);
    m_lockFolder = m_workingFolder;
}

std::filesystem::path Editor::WorkingFile(std::string_view name) const
{
    std::filesystem::path file = m_workingFolder / HostPath(name);
    RefuseLinkLeadingOut(file, m_workingFolder, "the editor's working folder");
    return file;
}

void Editor::PrepareWorkingFolder()
{
    std::error_code error;
    if (std::filesystem::equivalent(WithoutTrailingSeparator(m_workingFolder),
                                    WithoutTrailingSeparator(HostPath(m_state.ProgramFolder)),
                                    error))
        return;
    std::filesystem::create_directories(m_workingFolder, error);
    if (error)
        throw EditorError("Cannot make the folder for the editor's working files \"" +
                          PathText(m_workingFolder) + "\". " + error.message());
    // Two editors started at once for the first time must not both copy: a copy could replace
    // what the other has saved since.
    const EditorLock lock = LockFiles();
    const std::filesystem::path costumes = WorkingFile(EditorCostumesName);
    if (std::filesystem::exists(costumes, error))
        return;
    const std::filesystem::path shipped = ProgramFile(EditorCostumesName);
    try {
        ReplaceFileContents(costumes, ReadTextFileBytes(shipped));
    } catch (const std::system_error& failure) {
        ThrowCannotCreate(costumes, failure);
    }
}

std::filesystem::path Editor::ProgramFile(std::string_view relativeName) const
{
    return HostPath(m_state.ProgramFolder + std::string(relativeName));
}

void Editor::Start()
{
    PrepareWorkingFolder();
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
    ProfileFile costumes(WorkingFile(EditorCostumesName));
    const std::string section = CostumeSection(key);

    const std::string head = costumes.ReadString(section, HeadKey, "");
    if (head.empty())
        ThrowNoPart(costumes.File(), key, "head");
    m_view.ShowHeadPicture(
        LoadPartPicture(m_state.ProgramFolder, PartKind::Head, head, m_view.HeadDecodeSize()));
    m_state.HeadValue = " " + head;
    m_headSet = true;

    const std::string body = costumes.ReadString(section, BodyKey, "");
    m_state.BodyValue = " " + body;
    m_bodySet = !body.empty();
    costumes.Flush();
    if (body.empty())
        ThrowNoPart(costumes.File(), key, "body");
    m_view.ShowBodyPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Body, body, 0));
}

void Editor::SetHead(std::string_view nickname)
{
    m_state.HeadValue = " " + std::string(nickname);
    m_headSet = true;
    m_view.ShowHeadPicture(
        LoadPartPicture(m_state.ProgramFolder, PartKind::Head, nickname, m_view.HeadDecodeSize()));
}

void Editor::SetBody(std::string_view nickname)
{
    m_state.BodyValue = " " + std::string(nickname);
    m_bodySet = true;
    m_view.ShowBodyPicture(LoadPartPicture(m_state.ProgramFolder, PartKind::Body, nickname, 0));
}

} // namespace nb
