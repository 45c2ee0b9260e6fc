#pragma once

#include "core/LookText.h"
#include "core/TextBuffer.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor's copy of the game's costume file. In the game's file every costume section is
// named "Costume"; in the copy the story characters' sections are "Costume" + key, so that
// plain profile access can address them.
inline constexpr std::string_view EditorCostumesName = "EditorCostumes.ini";

// The keys whose sections are renamed, in the order rendering processes them.
inline constexpr std::array<std::string_view, 7> CostumeSectionNames{
    "Trent", "Juni", "Sinclair", "Orillion", "Quintaine", "King", "Tobias"};

// The entry keys, with the trailing blank that pairs with the leading blank of HeadValue and
// BodyValue to make the line "head = br_captain_head".
inline constexpr std::string_view HeadKey = "head ";
inline constexpr std::string_view BodyKey = "body ";

std::string CostumeSection(std::string_view key);

// The name a section of the editor's costume file has in the game's: plain "Costume" for the
// seven character sections ("Costume" + one of CostumeSectionNames, exactly), the name itself
// for any other.
std::string_view RenderedSectionName(std::string_view name);

struct Costume
{
    std::string Head;
    std::string Body;
};

// Reads the head and body nicknames of a character; missing ones are empty.
// Throws EditorError when the file exists but cannot be read.
Costume ReadCostume(const std::filesystem::path& editorCostumes, std::string_view key);

// The text of the editor's costume file with head, then body, written into the character's
// section; the file itself is left as it is, so that a save can write it together with the
// game's file. The values arrive blank-prefixed. A missing file reads as empty.
// Throws EditorError when the file exists but cannot be read.
std::string CostumeWritten(const std::filesystem::path& editorCostumes, std::string_view key,
                           std::string_view headValue, std::string_view bodyValue);

// The same for several characters at once: each look's head, then body, in the order given,
// written blank-prefixed as a save writes them.
std::string CostumeWritten(const std::filesystem::path& editorCostumes, const Looks& looks);

// Loads the editor's costume file into the buffer and renames the characters' sections back
// to plain "Costume", leaving the game file's text in the buffer and returning it. Only a
// section header whose whole name is "Costume" + one of CostumeSectionNames is renamed
// (exactly, blanks around the name aside); every other line stays byte for byte.
// Throws EditorError when the file cannot be loaded; the buffer is then unchanged.
std::string RenderGameCostumes(TextBuffer& buffer, const std::filesystem::path& editorCostumes);

// The same for the editor's costume file's text, its line breaks made CR LF as a load makes
// them. Throws EditorError when the text is larger than the buffer holds.
std::string RenderGameCostumesText(TextBuffer& buffer, std::string_view editorCostumesText);

} // namespace nb
