#include "core/LookFile.h"

#include "core/CharacterTable.h"
#include "core/CostumeFile.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "core/ProfileFile.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/Text.h"

#include <utility>

namespace nb {
namespace {

void CheckPart(std::string_view key, std::string_view kind, std::string_view nickname,
               const std::filesystem::path& editorCostumes)
{
    if (nickname.empty())
        throw EditorError("The editor's costume file \"" + PathText(editorCostumes) +
                          "\" gives no " + std::string(kind) + " for " + std::string(key) +
                          ". Choose one and save it, then try again.");
    if (!IsCostumeNickname(nickname))
        throw EditorError("The editor's costume file \"" + PathText(editorCostumes) + "\" gives " +
                          std::string(key) + " a " + std::string(kind) +
                          " that a look cannot carry: \"" + std::string(nickname) + "\".");
}

} // namespace

Looks EditorCostumeLooks(const std::filesystem::path& editorCostumes)
{
    const ProfileFile costumes(editorCostumes);
    Looks looks;
    for (const Character& character : CharacterTable) {
        const std::string section = CostumeSection(character.Key);
        CharacterLook look{std::string(character.Key), costumes.ReadString(section, HeadKey, ""),
                           costumes.ReadString(section, BodyKey, "")};
        CheckPart(look.Key, "head", look.Head, editorCostumes);
        CheckPart(look.Key, "body", look.Body, editorCostumes);
        looks.push_back(std::move(look));
    }
    return looks;
}

CharacterLook ShownLook(const Editor& editor)
{
    const EditorState& state = editor.State();
    const std::string& key = state.CharacterName;
    if (!editor.IsHeadSet() || !editor.IsBodySet())
        throw EditorError("No look code: " + key + "'s " + (editor.IsHeadSet() ? "body" : "head") +
                          " did not load. Choose it with the " +
                          (editor.IsHeadSet() ? "Body" : "Head") +
                          " button, then copy the look again.");
    CharacterLook look{key, std::string(TrimmedBlanks(state.HeadValue)),
                       std::string(TrimmedBlanks(state.BodyValue))};
    for (const auto& [kind, nickname] :
         {std::pair{"head", &look.Head}, std::pair{"body", &look.Body}}) {
        if (!IsCostumeNickname(*nickname))
            throw EditorError("No look code: " + key + "'s " + kind + " \"" + *nickname +
                              "\" is a name a look cannot carry.");
    }
    return look;
}

Looks ReadLookFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, MaxLookBytes);
    } catch (const FileTooLargeError&) {
        throw EditorError("Cannot open file \"" + PathText(file) + "\". It is larger than " +
                          std::to_string(MaxLookBytes >> 10) +
                          " KiB; a look file is a few hundred bytes.");
    } catch (const std::system_error& error) {
        ThrowCannotOpen(file, error);
    }
    return ReadLooks(bytes);
}

void WriteLookFile(const std::filesystem::path& file, const Looks& looks)
{
    RefuseReadOnly(file);
    try {
        ReplaceFileContents(file, LookFileText(looks));
    } catch (const std::system_error& error) {
        ThrowUnableToWrite(file, error);
    }
}

} // namespace nb
