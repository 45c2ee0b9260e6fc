#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace nb {

// Thrown by ReadFileBytes when a file is larger than the caller allows.
class FileTooLargeError : public std::runtime_error
{
public:
    explicit FileTooLargeError(std::uintmax_t size)
        : std::runtime_error("file too large"), m_size(size)
    {
    }
    std::uintmax_t Size() const { return m_size; }

private:
    std::uintmax_t m_size;
};

// Reads the whole file into memory.
// Throws std::system_error (carrying the system's reason) if it cannot be opened or read,
// FileTooLargeError before reading anything if it holds more than maxBytes.
std::string ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces the file's content safely: the bytes go to a new file in the same folder, which is
// flushed to disk and then renamed over the target. A symbolic link is followed, so the file
// it points to is replaced, and an existing file keeps its permissions.
// Throws std::system_error on any failure; the old file is then whole and no temporary file
// remains.
void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// Whether this user may make and replace files in the folder. False when it does not exist.
bool IsWritableFolder(const std::filesystem::path& folder);

} // namespace nb
