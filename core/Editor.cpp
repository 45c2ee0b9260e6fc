#include "core/Editor.h"

#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/PartPicture.h"
#include "core/ProfileFile.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"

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
                          PathText(m_workingFolder) + "\". " + SystemErrorText(error));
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
    // The steps taken were another character's.
    if (key != m_state.CharacterName)
        m_history.Clear();
    m_state.Gender = gender;
    m_state.CharacterName = key;
    m_view.SetSaveCaption("Save " + std::string(key));
}

void Editor::LoadCharacterCostume(std::string_view key)
{
    EndTryOn();
    m_history.Clear();
    // What a failed load left is what the file gave: only a pick after it is unsaved.
    try {
        ReadCharacterCostume(key);
    } catch (...) {
        m_saved = Worn();
        UpdateUnsavedMark();
        throw;
    }
    m_saved = Worn();
    UpdateUnsavedMark();
}

// A missing body entry still leaves the head loaded, so that Save refuses for the body alone.
void Editor::ReadCharacterCostume(std::string_view key)
{
    // Until a step sets a part, Save must not take the previous character's part for it.
    m_headSet = false;
    m_bodySet = false;
    ProfileFile costumes(WorkingFile(EditorCostumesName));
    const std::string section = CostumeSection(key);

    const std::string head = costumes.ReadString(section, HeadKey, "");
    if (head.empty())
        ThrowNoPart(costumes.File(), key, "head");
    m_state.HeadValue = " " + head;
    m_headSet = true;
    std::vector<std::string> unshown;
    ShowPart(PartKind::Head, head, &unshown);

    const std::string body = costumes.ReadString(section, BodyKey, "");
    m_state.BodyValue = " " + body;
    m_bodySet = !body.empty();
    costumes.Flush();
    if (!body.empty())
        ShowPart(PartKind::Body, body, &unshown);
    SayUnshown(unshown);
    if (body.empty())
        ThrowNoPart(costumes.File(), key, "body");
}

void Editor::SetHead(std::string_view nickname)
{
    SetParts(nickname, {});
}

void Editor::SetBody(std::string_view nickname)
{
    SetParts({}, nickname);
}

void Editor::SetParts(std::string_view head, std::string_view body)
{
    const WornParts before = Worn();
    EndTryOnExcept(!head.empty(), !body.empty());
    std::vector<std::string> unshown;
    if (!head.empty()) {
        m_state.HeadValue = " " + std::string(head);
        m_headSet = true;
        ShowPart(PartKind::Head, head, &unshown);
    }
    if (!body.empty()) {
        m_state.BodyValue = " " + std::string(body);
        m_bodySet = true;
        ShowPart(PartKind::Body, body, &unshown);
    }
    if (Worn() != before)
        m_history.Record(before);
    SayUnshown(unshown);
    UpdateUnsavedMark();
}

void Editor::TryOn(std::string_view head, std::string_view body)
{
    // Trying on what is worn is no try-on: nothing is marked for it.
    auto tried = [](std::string_view part, const std::string& worn, bool set) {
        return set && WornNickname(worn) == part ? std::string() : std::string(part);
    };
    const TriedParts next{tried(head, m_state.HeadValue, m_headSet),
                          tried(body, m_state.BodyValue, m_bodySet)};
    if (next == m_tried)
        return;
    ShowTried(next);
    m_view.ShowTriedOn(!m_tried.Head.empty(), !m_tried.Body.empty());
}

void Editor::EndTryOn()
{
    EndTryOnExcept(false, false);
}

void Editor::EndTryOnExcept(bool showingHead, bool showingBody)
{
    if (!m_tried.Any())
        return;
    if (showingHead)
        m_tried.Head.clear();
    if (showingBody)
        m_tried.Body.clear();
    ShowTried({});
    m_view.ShowTriedOn(false, false);
}

// Only a preview whose part changes is drawn again: a pointer moving along a picker's heads
// leaves the body's preview alone.
void Editor::ShowTried(TriedParts next)
{
    const TriedParts before = std::exchange(m_tried, std::move(next));
    auto show = [this](PartKind kind, const std::string& part, const std::string& worn) {
        const std::string_view shown = part.empty() ? WornNickname(worn) : part;
        if (!shown.empty())
            ShowPart(kind, shown, nullptr);
    };
    if (m_tried.Head != before.Head)
        show(PartKind::Head, m_tried.Head, m_state.HeadValue);
    if (m_tried.Body != before.Body)
        show(PartKind::Body, m_tried.Body, m_state.BodyValue);
}

void Editor::TakeTriedOn()
{
    if (!m_tried.Any())
        return;
    const TriedParts tried = m_tried;
    SetParts(tried.Head, tried.Body);
}

void Editor::LoadParts(std::string_view head, std::string_view body)
{
    SetParts(head, body);
    m_history.Clear();
    TakeAsSaved();
}

bool Editor::Undo()
{
    std::optional<WornParts> parts = m_history.Undo(Worn());
    if (parts)
        Wear(*parts);
    return parts.has_value();
}

bool Editor::Redo()
{
    std::optional<WornParts> parts = m_history.Redo(Worn());
    if (parts)
        Wear(*parts);
    return parts.has_value();
}

WornParts Editor::Worn() const
{
    return {m_state.HeadValue, m_state.BodyValue, m_headSet, m_bodySet};
}

void Editor::Wear(const WornParts& parts)
{
    m_state.HeadValue = parts.HeadValue;
    m_state.BodyValue = parts.BodyValue;
    m_headSet = parts.HeadSet;
    m_bodySet = parts.BodySet;
    EndTryOnExcept(m_headSet, m_bodySet);
    std::vector<std::string> unshown;
    // A part never set has no picture to go back to; the preview keeps what it shows.
    if (m_headSet)
        ShowPart(PartKind::Head, std::string_view(m_state.HeadValue).substr(1), &unshown);
    if (m_bodySet)
        ShowPart(PartKind::Body, std::string_view(m_state.BodyValue).substr(1), &unshown);
    SayUnshown(unshown);
    UpdateUnsavedMark();
}

std::string Editor::UnsavedPartsName() const
{
    const bool head = m_headSet && (m_state.HeadValue != m_saved.HeadValue || !m_saved.HeadSet);
    const bool body = m_bodySet && (m_state.BodyValue != m_saved.BodyValue || !m_saved.BodySet);
    if (head && body)
        return "head and body";
    if (head || body)
        return head ? "head" : "body";
    // Parts put back to none chosen (an undo past a failed load) are a change all the same.
    return HasUnsavedChoice() ? "parts" : "";
}

std::string Editor::UnsavedChoiceText() const
{
    const std::string parts = UnsavedPartsName();
    if (parts.empty())
        return "";
    const bool one = parts == "head" || parts == "body";
    return "The " + parts + " chosen for " + m_state.CharacterName + (one ? " is" : " are") +
           " not saved yet.";
}

void Editor::TakeAsSaved()
{
    m_saved = Worn();
    UpdateUnsavedMark();
}

bool Editor::SettleUnsavedChoice(const std::function<void()>& save)
{
    if (!HasUnsavedChoice())
        return true;
    const std::string parts = UnsavedPartsName();
    const std::string them = parts == "head" || parts == "body" ? "it" : "them";
    switch (m_view.AskAboutUnsavedChoice(UnsavedChoiceText() + " Save " + them +
                                             " before going on, or discard " + them + "?",
                                         "Save " + m_state.CharacterName)) {
    case UnsavedAnswer::Save:
        save();
        return !HasUnsavedChoice();
    case UnsavedAnswer::Discard:
        // A step of its own: a command that then changes nothing leaves the way back by undo.
        m_history.Record(Worn());
        Wear(m_saved);
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void Editor::UpdateUnsavedMark()
{
    const bool unsaved = HasUnsavedChoice();
    if (unsaved == m_markShown)
        return;
    m_markShown = unsaved;
    m_view.ShowUnsavedMark(unsaved);
}

void Editor::ShowPart(PartKind kind, std::string_view nickname, std::vector<std::string>* unshown)
{
    const bool head = kind == PartKind::Head;
    try {
        Picture picture = LoadPartPicture(m_state.ProgramFolder, kind, nickname,
                                          head ? m_view.HeadDecodeSize() : 0);
        if (head)
            m_view.ShowHeadPicture(std::move(picture));
        else
            m_view.ShowBodyPicture(std::move(picture));
        return;
    } catch (const EditorError& error) {
        if (unshown != nullptr && m_offered && m_offered(kind, nickname) &&
            m_unshownSaid.insert(PicturePath(m_state.ProgramFolder, PartFolder(kind), nickname))
                .second)
            unshown->push_back(m_state.CharacterName + "'s " + (head ? "head" : "body") + " \"" +
                               std::string(nickname) + "\": " + error.what());
    }
    if (head)
        m_view.ShowHeadPlaceholder(std::string(nickname));
    else
        m_view.ShowBodyPlaceholder(std::string(nickname));
}

void Editor::SayUnshown(const std::vector<std::string>& unshown)
{
    if (unshown.empty())
        return;
    const bool one = unshown.size() == 1;
    std::string text = one ? "One of the editor's own pictures is missing or damaged, so its part "
                             "is shown by name; Save keeps the part as it is."
                           : "Some of the editor's own pictures are missing or damaged, so their "
                             "parts are shown by name; Save keeps the parts as they are.";
    text += " Installing the editor again puts its pictures back.";
    for (const std::string& line : unshown)
        text += "\n" + line;
    m_view.ShowMessage(text);
}

} // namespace nb
