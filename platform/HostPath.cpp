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

} // namespace nb
