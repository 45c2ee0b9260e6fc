#include "core/ProfileLine.h"

#include "core/ProfileNames.h"

namespace nb {
namespace {

// The platform keeps names and values as C strings: a NUL byte ends them.
std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

ProfileLine ParseProfileLine(std::string_view content)
{
    content = TrimmedProfileBlanks(content);
    if (content.empty())
        return {};
    if (content.front() == '[') {
        // The last ']' closes the name; a '[' without one makes an entry like any other line.
        const std::size_t close = content.rfind(']');
        if (close != std::string_view::npos && close > 0)
            return {ProfileLine::Kind::Section,
                    UpToNul(TrimmedProfileBlanks(content.substr(1, close - 1))),
                    {}};
    }
    // The platform takes a comment for an entry whose key begins with ';': the same to every
    // key but such a one, which nobody asks for.
    if (content.front() == ';')
        return {ProfileLine::Kind::Comment, {}, {}};
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return {ProfileLine::Kind::Entry, UpToNul(content), {}};
    return {ProfileLine::Kind::Entry, UpToNul(TrimmedProfileBlanks(content.substr(0, equals))),
            UpToNul(TrimmedProfileBlanks(content.substr(equals + 1)))};
}

std::string_view UnquotedProfileValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

ProfileLineEnd ProfileLineAt(std::string_view text, std::size_t begin)
{
    std::size_t contentEnd = begin;
    while (contentEnd < text.size() && !IsLineBreak(text[contentEnd]))
        ++contentEnd;
    std::size_t end = contentEnd;
    if (end < text.size() && text[end++] == '\r' && end < text.size() && text[end] == '\n')
        ++end;
    return {contentEnd, end};
}

} // namespace nb
