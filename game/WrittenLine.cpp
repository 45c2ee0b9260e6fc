#include "game/WrittenLine.h"

#include "platform/HostPath.h"

namespace nb {

std::string WrittenLine(const std::filesystem::path& written,
                        const std::vector<std::filesystem::path>& backups,
                        const std::filesystem::path& home)
{
    std::string line = "Written to " + ShownPath(written, home);
    if (backups.empty())
        return line;
    line += backups.size() == 1 ? " (backup: " : " (backups: ";
    for (std::size_t i = 0; i < backups.size(); ++i)
        line += (i == 0 ? "" : ", ") + PathText(backups[i].filename());
    return line + ")";
}

} // namespace nb
