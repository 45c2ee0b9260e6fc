#include "core/CostumeFile.h"

#include "core/ProfileFile.h"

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

void WriteCostume(const std::filesystem::path& editorCostumes, std::string_view key,
                  std::string_view headValue, std::string_view bodyValue)
{
    ProfileFile file(editorCostumes);
    const std::string section = CostumeSection(key);
    file.WriteString(section, HeadKey, headValue);
    file.WriteString(section, BodyKey, bodyValue);
    file.Flush();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); !from.empty() && found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    result.append(text, start);
    return result;
}

std::string RenderGameCostumes(TextBuffer& buffer, const std::filesystem::path& editorCostumes)
{
    buffer.LoadFromFile(editorCostumes);
    const std::string plainSection = CostumeSection("");
    for (std::string_view key : CostumeSectionNames)
        buffer.SetText(ReplaceAll(buffer.GetText(), CostumeSection(key), plainSection));
    return buffer.GetText();
}

} // namespace nb
