/*
 * Decides from a single read of the file's attributes.
 */
#include "platform/ReadOnly.h"

#include <windows.h>

namespace nb {

bool IsReadOnlyFile(const std::filesystem::path& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    // On a folder the read-only attribute does not stop writing, so folders do not count.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace nb
