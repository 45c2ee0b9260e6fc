#include "platform/StderrTail.h"

namespace nb {

void StderrTail::Append(std::string_view bytes)
{
    m_tail.append(bytes);
    if (m_tail.size() > KeptBytes)
        m_tail.erase(0, m_tail.size() - KeptBytes);
}

std::string StderrTail::LastLine() const
{
    const auto isSpace = [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
    std::string_view text = m_tail;
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    const std::size_t start = text.find_last_of("\r\n");
    if (start != std::string_view::npos)
        text.remove_prefix(start + 1);
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return std::string(text);
}

} // namespace nb
