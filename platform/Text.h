#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small byte-wise text helpers shared by the readers of settings, registry, library and
// backup names. They treat text as bytes: only ASCII letters, digits and blanks are special.
namespace nb {

// The text without the blanks (spaces and tabs) at its ends.
std::string_view TrimmedBlanks(std::string_view text);

// Whether the text is one or more ASCII digits.
bool AllDigits(std::string_view text);

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the texts are equal when ASCII letters are taken in either case.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Replaces every occurrence of from, searching left to right and going on behind each
// replacement, so the inserted text is never searched again. Case-sensitive.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Hands out the lines of a text one by one, without their LF or CR LF breaks. A text that
// ends in a break has no empty last line.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // The next line, or false at the end of the text.
    bool Next(std::string_view& line);

    // The 1-based number of the line Next gave last.
    int Number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
    int m_number = 0;
};

} // namespace nb
