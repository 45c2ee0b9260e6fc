#pragma once

#include <filesystem>

namespace nb {

// Whether the user made the file read-only: on Windows its read-only attribute; elsewhere no
// write permission for its owner (checked by bits, so that a root user sees the same as the
// owner), or, for a file of someone else, no write access for this user. False for a file
// that does not exist. A replacement by rename would go through on POSIX all the same, so
// the editor asks this first.
bool IsReadOnlyFile(const std::filesystem::path& file);

} // namespace nb
