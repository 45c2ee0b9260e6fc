#pragma once

#include "core/Editor.h"
#include "core/LookText.h"

#include <filesystem>

namespace nb {

// The extension of look files, and the filter of their file dialogs.
inline constexpr std::string_view LookFileExtension = "nblook";

// The looks the editor's costume file holds for the six characters of the Character menu.
// Throws EditorError when the file cannot be read, or when a character's section lacks a head
// or a body or holds one a look cannot carry (see IsCostumeNickname), naming the character.
Looks EditorCostumeLooks(const std::filesystem::path& editorCostumes);

// The current character's look as the window shows it (HeadValue, BodyValue). Throws EditorError
// when a part did not load (see Editor::IsHeadSet) or is one a look cannot carry.
CharacterLook ShownLook(const Editor& editor);

// Reads a look file. Throws EditorError "Cannot open file" with the path and the reason when it
// cannot be read or is larger than MaxLookBytes (refused unread), else as ReadLooks throws.
Looks ReadLookFile(const std::filesystem::path& file);

// Writes the looks as a look file (see LookFileText), replaced safely. Throws EditorError
// "Unable to write to" with the path and the reason, or that the file is read-only (see
// RefuseReadOnly); the file on disk is then as it was.
void WriteLookFile(const std::filesystem::path& file, const Looks& looks);

} // namespace nb
