#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nb {

// The line a command's "Done" message adds below its first: the file it wrote (shown as
// ShownPath shows it, home being the player's) and the backups it kept on the way, by name:
// "Written to ~/Games/costumes.ini (backup: costumes.ini.20261215-093000.bak)".
std::string WrittenLine(const std::filesystem::path& written,
                        const std::vector<std::filesystem::path>& backups,
                        const std::filesystem::path& home);

} // namespace nb
