/*
 * Holds one text of limited size, filled from a file or a string and saved as it stands. Only
 * loading turns line breaks into CR LF; SetText keeps those it is given. Both check the size
 * before touching the old text, so a refused one leaves it as it was.
 */
#include "core/TextBuffer.h"

#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "platform/FileIo.h"

namespace nb {
namespace {

[[noreturn]] void ThrowCapacityExceeded()
{
    throw EditorError("Text exceeds memo capacity (the limit is " +
                      std::to_string(TextBuffer::Capacity >> 20) + " MiB)");
}

} // namespace

std::string WithCrLfLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            // The LF of a CR LF pair is skipped, or the pair would count as two breaks:
            // "a\r\nb\nc" becomes "a\r\nb\r\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

void TextBuffer::LoadFromFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, Capacity);
    } catch (const FileTooLargeError&) {
        ThrowCapacityExceeded();
    } catch (const std::system_error& error) {
        ThrowCannotOpen(file, error);
    }
    std::string text = WithCrLfLineBreaks(bytes);
    // Each lone CR or LF has grown by a byte, so a file within the limit on disk can exceed it
    // here.
    if (text.size() > Capacity)
        ThrowCapacityExceeded();
    m_text = std::move(text);
}

void TextBuffer::SaveToFile(const std::filesystem::path& file) const
{
    try {
        ReplaceFileContents(file, m_text);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(file, error);
    }
}

void TextBuffer::SetText(std::string text)
{
    if (text.size() > Capacity)
        ThrowCapacityExceeded();
    m_text = std::move(text);
}

} // namespace nb
