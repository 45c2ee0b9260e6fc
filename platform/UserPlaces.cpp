#include "platform/UserPlaces.h"

#include "platform/HostPath.h"

namespace nb {

std::string ShortPathText(const std::filesystem::path& path, const std::filesystem::path& home)
{
    std::filesystem::path normalHome = home.lexically_normal();
    if (!normalHome.has_filename())
        normalHome = normalHome.parent_path();
    if (!home.empty() && normalHome != normalHome.root_path()) {
        const std::filesystem::path relative =
            path.lexically_normal().lexically_relative(normalHome);
        if (!relative.empty() && *relative.begin() != "..") {
            if (relative == ".")
                return "~";
            return "~/" + PathText(relative);
        }
    }
    return PathText(path);
}

} // namespace nb
