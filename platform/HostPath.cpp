#include "platform/HostPath.h"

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
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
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
