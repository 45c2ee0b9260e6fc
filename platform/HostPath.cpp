#include "platform/HostPath.h"

#include "platform/Utf8.h"

namespace nb {

std::filesystem::path HostPath(std::string_view editorPath)
{
#ifdef _WIN32
    const std::u8string utf8(editorPath.begin(), editorPath.end());
    return std::filesystem::path(utf8);
#else
    std::string host;
    host.reserve(editorPath.size());
    for (char c : editorPath) {
        const char mapped = c == '\\' ? '/' : c;
        // As on Windows, two separators in a row count as one.
        if (mapped == '/' && !host.empty() && host.back() == '/')
            continue;
        host.push_back(mapped);
    }
    return host;
#endif
}

std::string PathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& units = path.native();
    return Utf16ToUtf8(std::u16string(units.begin(), units.end()));
#else
    const std::string& bytes = path.native();
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size();)
        AppendUtf8(text, DecodeUtf8(bytes, position));
    return text;
#endif
}

std::string ExactPathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    return PathText(path);
#else
    return path.native();
#endif
}

std::filesystem::path Utf8Path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string ShownPath(const std::filesystem::path& path, const std::filesystem::path& home)
{
#ifdef _WIN32
    (void)home;
    return PathText(std::filesystem::path(path).make_preferred());
#else
    const std::filesystem::path plain = path.lexically_normal();
    const std::filesystem::path base = home.lexically_normal();
    if (base.empty() || !base.is_absolute())
        return PathText(plain);
    const std::filesystem::path below = plain.lexically_relative(base);
    if (below.empty() || *below.begin() == ".." || below == ".")
        return PathText(plain);
    return "~/" + PathText(below);
#endif
}

} // namespace nb
