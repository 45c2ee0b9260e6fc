#include "core/CostumeFile.h"

#include "core/ProfileFile.h"
#include "core/ProfileNames.h"

namespace nb {

std::string CostumeSection(std::string_view key)
{
    return "Costume" + std::string(key);
}

Costume ReadCostume(const std::filesystem::path& editorCostumes, std::string_view key)
{
    ProfileFile file(editorCostumes);
    const std::string section = CostumeSection(key);
    Costume costume{file.ReadString(section, HeadKey, ""), file.ReadString(section, BodyKey, "")};
    file.Flush();
    return costume;
}

std::string CostumeWritten(const std::filesystem::path& editorCostumes, std::string_view key,
                           std::string_view headValue, std::string_view bodyValue)
{
    ProfileFile file(editorCostumes);
    const std::string section = CostumeSection(key);
    file.WriteString(section, HeadKey, headValue);
    file.WriteString(section, BodyKey, bodyValue);
    return file.Text();
}

std::string CostumeWritten(const std::filesystem::path& editorCostumes, const Looks& looks)
{
    ProfileFile file(editorCostumes);
    for (const CharacterLook& look : looks) {
        const std::string section = CostumeSection(look.Key);
        file.WriteString(section, HeadKey, " " + look.Head);
        file.WriteString(section, BodyKey, " " + look.Body);
    }
    return file.Text();
}

std::string_view RenderedSectionName(std::string_view name)
{
    constexpr std::string_view plain = "Costume";
    for (std::string_view key : CostumeSectionNames) {
        if (name.size() == plain.size() + key.size() && name.starts_with(plain) &&
            name.ends_with(key))
            return plain;
    }
    return name;
}

namespace {

// The line with its section name made plain "Costume" when it is the header of one of the
// seven character sections; any other line as it is. The header is read as the profile rules
// read it: blanks around, '[', the name up to the last ']'; blanks around the name do not count.
std::string_view RenderedLine(std::string_view line, std::string& renamed)
{
    std::size_t open = 0;
    while (open < line.size() && IsProfileBlank(line[open]))
        ++open;
    if (open == line.size() || line[open] != '[')
        return line;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close <= open)
        return line;
    std::size_t first = open + 1;
    std::size_t last = close;
    while (first < last && IsProfileBlank(line[first]))
        ++first;
    while (last > first && IsProfileBlank(line[last - 1]))
        --last;
    const std::string_view name = line.substr(first, last - first);
    const std::string_view plain = RenderedSectionName(name);
    if (plain.size() == name.size())
        return line;
    renamed.assign(line.substr(0, first)).append(plain).append(line.substr(last));
    return renamed;
}

// Only headers are renamed: a section such as [CostumeKingdom] or a comment that names a
// character section stays as it is.
std::string RenameCharacterSections(const std::string& text)
{
    std::string rendered;
    rendered.reserve(text.size());
    std::string renamed;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        rendered += RenderedLine(std::string_view(text).substr(start, end - start), renamed);
        start = end;
    }
    return rendered;
}

} // namespace

std::string RenderGameCostumes(TextBuffer& buffer, const std::filesystem::path& editorCostumes)
{
    buffer.LoadFromFile(editorCostumes);
    buffer.SetText(RenameCharacterSections(buffer.GetText()));
    return buffer.GetText();
}

std::string RenderGameCostumesText(TextBuffer& buffer, std::string_view editorCostumesText)
{
    buffer.SetText(RenameCharacterSections(WithCrLfLineBreaks(editorCostumesText)));
    return buffer.GetText();
}

} // namespace nb
