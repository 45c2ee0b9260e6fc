#pragma once

#include <filesystem>
#include <optional>

namespace nb {

// Where a path that is a symbolic link (on Windows also a junction or another reparse point)
// leads in the end: an absolute path with every link on the way resolved. Nothing when the path
// is no link, or a link that leads nowhere (a replacement puts a file in the link's place then).
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& file);

// The path made absolute with every link on the way resolved; when it cannot be resolved (it
// does not exist), made absolute and normal as it is.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

} // namespace nb
