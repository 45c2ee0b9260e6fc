#include "platform/SteamLibraryFolders.h"

#include "platform/DamagedLine.h"
#include "platform/Text.h"

#include <algorithm>

namespace nb {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// The tokens of a text in Valve's key-value format: quoted or bare texts, braces, comments.
class VdfTokens
{
public:
    enum class Kind { Text, Open, Close, End };
    struct Token
    {
        Kind kind = Kind::End;
        std::string text;
    };

    explicit VdfTokens(std::string_view text) : m_text(text) {}

    int Line() const { return m_line; }

    Token Next()
    {
        SkipBlanksAndComments();
        if (m_position >= m_text.size())
            return {};
        const char c = m_text[m_position];
        if (c == '{' || c == '}') {
            ++m_position;
            return {c == '{' ? Kind::Open : Kind::Close, {}};
        }
        if (c == '"')
            return {Kind::Text, Quoted()};
        std::string bare;
        while (m_position < m_text.size() && !IsBlank(m_text[m_position]) &&
               m_text[m_position] != '{' && m_text[m_position] != '}' && m_text[m_position] != '"')
            bare += m_text[m_position++];
        return {Kind::Text, bare};
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void SkipBlanksAndComments()
    {
        while (m_position < m_text.size()) {
            const char c = m_text[m_position];
            if (c == '\n')
                ++m_line;
            if (IsBlank(c)) {
                ++m_position;
            } else if (m_text.substr(m_position, 2) == "//") {
                while (m_position < m_text.size() && m_text[m_position] != '\n')
                    ++m_position;
            } else {
                break;
            }
        }
    }

    std::string Quoted()
    {
        const int start = m_line;
        std::string text;
        ++m_position;
        while (m_position < m_text.size()) {
            char c = m_text[m_position++];
            if (c == '"')
                return text;
            if (c == '\n')
                ++m_line;
            if (c == '\\' && m_position < m_text.size()) {
                const char next = m_text[m_position++];
                switch (next) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '\\':
                case '"':
                    c = next;
                    break;
                default:
                    text += '\\';
                    c = next;
                    break;
                }
            }
            text += c;
        }
        throw DamagedLine(start, "a text has no closing quote");
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_line = 1;
};

// Far deeper than Steam writes (three levels); a file nested deeper is no library list.
constexpr int MaxVdfDepth = 32;

// Reads the key-value pairs of the whole text, one token after the other (no recursion, so
// no nesting can exhaust the stack), and collects what the libraryfolders block names.
std::vector<std::string> ReadVdf(VdfTokens& tokens)
{
    std::vector<std::string> libraries;
    int depth = 0;                 // 0 at the top
    bool inLibraryFolders = false; // inside the top-level libraryfolders block
    for (;;) {
        VdfTokens::Token key = tokens.Next();
        const int keyLine = tokens.Line();
        if (key.kind == VdfTokens::Kind::End) {
            if (depth > 0)
                throw DamagedLine(keyLine, "a block has no closing brace");
            return libraries;
        }
        if (key.kind == VdfTokens::Kind::Close) {
            if (depth == 0)
                throw DamagedLine(keyLine, "a closing brace has no block");
            if (--depth == 0)
                inLibraryFolders = false;
            continue;
        }
        if (key.kind == VdfTokens::Kind::Open)
            throw DamagedLine(keyLine, "a block has no name");
        VdfTokens::Token value = tokens.Next();
        if (value.kind == VdfTokens::Kind::Text) {
            // The older form: "1" "/path/to/library"; the current one: "path" in a library.
            if (inLibraryFolders && ((depth == 1 && AllDigits(key.text)) ||
                                     (depth == 2 && EqualsIgnoringCase(key.text, "path"))))
                libraries.push_back(value.text);
        } else if (value.kind == VdfTokens::Kind::Open) {
            if (depth == MaxVdfDepth)
                throw DamagedLine(tokens.Line(), "its blocks are nested more than " +
                                                     std::to_string(MaxVdfDepth) + " deep");
            if (depth == 0)
                inLibraryFolders = EqualsIgnoringCase(key.text, "libraryfolders");
            ++depth;
        } else {
            throw DamagedLine(tokens.Line(), "\"" + key.text + "\" has no value");
        }
    }
}

} // namespace

std::vector<std::string> LibraryFoldersOfVdf(std::string_view text)
{
    VdfTokens tokens(text);
    return ReadVdf(tokens);
}

} // namespace nb
