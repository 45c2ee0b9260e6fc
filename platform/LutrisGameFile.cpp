#include "platform/LutrisGameFile.h"

#include "platform/DamagedLine.h"
#include "platform/Text.h"

namespace nb {
namespace {

// A YAML scalar as Lutris writes one: 'single quoted', "double quoted" or plain.
std::string YamlScalar(std::string_view text, int line)
{
    text = TrimmedBlanks(text);
    if (text.empty())
        return {};
    std::string value;
    if (text.front() == '\'') {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    value += '\'';
                    ++i;
                    continue;
                }
                return value;
            }
            value += text[i];
        }
        throw DamagedLine(line, "prefix: has no closing quote");
    }
    if (text.front() == '"') {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"')
                return value;
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        throw DamagedLine(line, "prefix: has no closing quote");
    }
    const std::size_t comment = text.find(" #");
    return std::string(TrimmedBlanks(text.substr(0, comment)));
}

} // namespace

std::string PrefixOfLutrisGame(std::string_view text)
{
    bool inGame = false;
    std::size_t childIndent = 0;
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        const std::string_view content = TrimmedBlanks(line);
        if (content.empty() || content.front() == '#')
            continue;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == 0) {
            inGame = content == "game:" || content.starts_with("game: ");
            childIndent = 0;
            continue;
        }
        if (!inGame)
            continue;
        if (childIndent == 0)
            childIndent = indent;
        if (indent == childIndent && content.starts_with("prefix:"))
            return YamlScalar(content.substr(7), lines.Number());
    }
    return {};
}

std::string LutrisSlugOfGameFile(const std::filesystem::path& file)
{
    std::string stem = file.stem().string();
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == stem.size())
        return stem;
    const bool numbered = stem.find_first_not_of("0123456789", dash + 1) == std::string::npos;
    return numbered ? stem.substr(0, dash) : stem;
}

} // namespace nb
