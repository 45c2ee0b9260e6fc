#include "platform/LinkTarget.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace nb {
namespace {

std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return std::nullopt;
    return std::filesystem::path(resolved.get());
}

} // namespace

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return std::nullopt;
    return RealPath(file);
}

std::filesystem::path ResolvedPath(const std::filesystem::path& path)
{
    if (std::optional<std::filesystem::path> resolved = RealPath(path))
        return std::move(*resolved);
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

} // namespace nb
