#include "platform/WinePrefixes.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

namespace nb {
namespace {

// Far above any real configuration file; keeps a wrong file from taking the memory.
constexpr std::size_t MaxConfigFileBytes = 4u << 20;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

std::runtime_error Damaged(int line, std::string_view what)
{
    return std::runtime_error("is damaged in line " + std::to_string(line) + ": " +
                              std::string(what));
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
        throw Damaged(start, "a text has no closing quote");
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_line = 1;
};

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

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
                throw Damaged(keyLine, "a block has no closing brace");
            return libraries;
        }
        if (key.kind == VdfTokens::Kind::Close) {
            if (depth == 0)
                throw Damaged(keyLine, "a closing brace has no block");
            if (--depth == 0)
                inLibraryFolders = false;
            continue;
        }
        if (key.kind == VdfTokens::Kind::Open)
            throw Damaged(keyLine, "a block has no name");
        VdfTokens::Token value = tokens.Next();
        if (value.kind == VdfTokens::Kind::Text) {
            // The older form: "1" "/path/to/library"; the current one: "path" in a library.
            if (inLibraryFolders && (AllDigits(key.text) && depth == 1))
                libraries.push_back(value.text);
            else if (inLibraryFolders && depth == 2 && EqualsIgnoringCase(key.text, "path"))
                libraries.push_back(value.text);
        } else if (value.kind == VdfTokens::Kind::Open) {
            if (depth == MaxVdfDepth)
                throw Damaged(tokens.Line(), "its blocks are nested more than " +
                                                 std::to_string(MaxVdfDepth) + " deep");
            if (depth == 0)
                inLibraryFolders = EqualsIgnoringCase(key.text, "libraryfolders");
            ++depth;
        } else {
            throw Damaged(tokens.Line(), "\"" + key.text + "\" has no value");
        }
    }
}

std::string_view TrimmedBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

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
        throw Damaged(line, "prefix: has no closing quote");
    }
    if (text.front() == '"') {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"')
                return value;
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        throw Damaged(line, "prefix: has no closing quote");
    }
    const std::size_t comment = text.find(" #");
    return std::string(TrimmedBlanks(text.substr(0, comment)));
}

// Collects existing prefix folders, each once.
class PrefixCollector
{
public:
    void Add(const std::filesystem::path& folder)
    {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return;
        std::filesystem::path identity = std::filesystem::canonical(folder, error);
        if (error)
            identity = folder.lexically_normal();
        if (m_seen.insert(identity).second)
            m_list.Prefixes.push_back(folder);
    }

    // Adds each folder below parent (its subfolder `inner`, when given), in name order.
    void AddEachBelow(const std::filesystem::path& parent, const std::filesystem::path& inner = {})
    {
        for (const std::filesystem::path& child : SortedFolders(parent))
            Add(inner.empty() ? child : child / inner);
    }

    std::vector<std::filesystem::path> SortedFolders(const std::filesystem::path& parent)
    {
        std::vector<std::filesystem::path> children;
        std::error_code error;
        if (!std::filesystem::is_directory(parent, error))
            return children;
        std::filesystem::directory_iterator entries(parent, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            children.push_back(entries->path());
        if (error)
            Problem(parent, "cannot be read: " + error.message());
        std::ranges::sort(children);
        return children;
    }

    // The text of a configuration file; nothing when it is absent or cannot be used.
    std::optional<std::string> ReadConfig(const std::filesystem::path& file)
    {
        std::error_code error;
        if (!std::filesystem::exists(file, error))
            return std::nullopt;
        try {
            return ReadFileBytes(file, MaxConfigFileBytes);
        } catch (const FileTooLargeError&) {
            Problem(file, "is too large for a configuration file");
        } catch (const std::system_error& readError) {
            Problem(file, "cannot be read: " + readError.code().message());
        }
        return std::nullopt;
    }

    void Problem(const std::filesystem::path& file, std::string reason)
    {
        m_list.Problems.push_back({file, std::move(reason)});
    }

    WinePrefixList Take() { return std::move(m_list); }

private:
    WinePrefixList m_list;
    std::set<std::filesystem::path> m_seen;
};

void AddSteamPrefixes(const UserPlaces& places, PrefixCollector& collector)
{
    std::vector<std::filesystem::path> roots;
    if (!places.Home.empty())
        roots.push_back(places.Home / ".steam" / "steam");
    if (!places.DataHome.empty())
        roots.push_back(places.DataHome / "Steam");
    if (!places.Home.empty()) {
        const std::filesystem::path flatpak =
            places.Home / ".var" / "app" / "com.valvesoftware.Steam";
        roots.push_back(flatpak / ".local" / "share" / "Steam");
        roots.push_back(flatpak / "data" / "Steam");
    }

    std::set<std::filesystem::path> libraries;
    auto addLibrary = [&](const std::filesystem::path& library) {
        std::error_code error;
        const std::filesystem::path identity = std::filesystem::canonical(library, error);
        if (error || !libraries.insert(identity).second)
            return;
        collector.AddEachBelow(library / "steamapps" / "compatdata", "pfx");
    };
    for (const std::filesystem::path& root : roots) {
        addLibrary(root);
        const std::filesystem::path vdf = root / "steamapps" / "libraryfolders.vdf";
        const std::optional<std::string> text = collector.ReadConfig(vdf);
        if (!text)
            continue;
        try {
            for (const std::string& library : LibraryFoldersOfVdf(*text))
                if (std::filesystem::path(library).is_absolute())
                    addLibrary(library);
        } catch (const std::runtime_error& error) {
            collector.Problem(vdf, error.what());
        }
    }
}

void AddLutrisPrefixes(const UserPlaces& places, PrefixCollector& collector)
{
    std::vector<std::filesystem::path> gameFolders;
    if (!places.ConfigHome.empty())
        gameFolders.push_back(places.ConfigHome / "lutris" / "games");
    if (!places.DataHome.empty())
        gameFolders.push_back(places.DataHome / "lutris" / "games");
    for (const std::filesystem::path& folder : gameFolders) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            continue;
        std::filesystem::directory_iterator entries(folder, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            if (entries->path().extension() == ".yml")
                files.push_back(entries->path());
        if (error)
            collector.Problem(folder, "cannot be read: " + error.message());
        std::ranges::sort(files);
        for (const std::filesystem::path& file : files) {
            const std::optional<std::string> text = collector.ReadConfig(file);
            if (!text)
                continue;
            std::string prefix;
            try {
                prefix = PrefixOfLutrisGame(*text);
            } catch (const std::runtime_error& damage) {
                collector.Problem(file, damage.what());
                continue;
            }
            std::filesystem::path prefixFolder = prefix;
            if (prefix == "~")
                prefixFolder = places.Home;
            else if (prefix.starts_with("~/"))
                prefixFolder = places.Home / prefix.substr(2);
            if (prefixFolder.is_absolute())
                collector.Add(prefixFolder);
        }
    }
    if (!places.Home.empty())
        collector.AddEachBelow(places.Home / "Games");
}

} // namespace

std::vector<std::string> LibraryFoldersOfVdf(std::string_view text)
{
    VdfTokens tokens(text);
    return ReadVdf(tokens);
}

std::string PrefixOfLutrisGame(std::string_view text)
{
    bool inGame = false;
    std::size_t childIndent = 0;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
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
            return YamlScalar(content.substr(7), lineNumber);
    }
    return {};
}

WinePrefixList ListWinePrefixes(const UserPlaces& places)
{
    PrefixCollector collector;
    if (!places.Home.empty())
        collector.Add(places.Home / ".wine");
    AddSteamPrefixes(places, collector);
    AddLutrisPrefixes(places, collector);
    if (!places.DataHome.empty())
        collector.AddEachBelow(places.DataHome / "bottles" / "bottles");
    if (!places.Home.empty()) {
        collector.AddEachBelow(places.Home / ".var" / "app" / "com.usebottles.bottles" / "data" /
                               "bottles" / "bottles");
        collector.AddEachBelow(places.Home / ".PlayOnLinux" / "wineprefix");
    }
    return collector.Take();
}

} // namespace nb
