#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace nb {

// The one in-memory text through which every whole-file operation goes: copying a file,
// rendering the game's costume file, copying the decoded saved game. Bytes are kept as they
// are, NUL included, so a copy differs from its source only in its line breaks.
class TextBuffer
{
public:
    // The most text the buffer holds. Far above any costume file or saved game, it keeps a
    // wrong or damaged file from taking the machine's memory.
    static constexpr std::size_t Capacity = 64u << 20;

    // Replaces the content with the file's text, every line break (CR LF, lone CR, lone LF)
    // made CR LF. Throws EditorError "Cannot open file" with the path when it cannot be read,
    // "Text exceeds memo capacity" when it is too large; the content is then unchanged.
    void LoadFromFile(const std::filesystem::path& file);

    // Creates or safely replaces the file with the content exactly; nothing is added at the
    // end. Throws EditorError "Cannot create file" with the path; the old file is then whole.
    void SaveToFile(const std::filesystem::path& file) const;

    const std::string& GetText() const { return m_text; }

    // Replaces the content with the text unchanged. Throws EditorError "Text exceeds memo
    // capacity" when it is too large; the content is then unchanged.
    void SetText(std::string text);

    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

// The text with every line break (CR LF, lone CR, lone LF) made CR LF.
std::string WithCrLfLineBreaks(std::string_view text);

} // namespace nb
