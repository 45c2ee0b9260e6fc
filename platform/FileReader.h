#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace nb {

// A regular file open for reading, on the system's own handle (FileIoPosix.cpp,
// FileIoWindows.cpp); the readers of FileIo.h are written once on it.
class FileReader
{
public:
    // Opens the file without waiting for a writer of a FIFO (which is refused) and waits out a
    // replace under way on Windows. Throws as ReadFileBytes does: FileTooLargeError when the
    // file is larger than maxBytes now.
    FileReader(const std::filesystem::path& file, std::size_t maxBytes);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size when it was opened.
    std::uintmax_t Size() const { return m_size; }

    // Reads until count bytes are read or the file ends; the number read. Throws
    // std::system_error when the system cannot read.
    std::size_t Read(char* bytes, std::size_t count);

private:
    std::intptr_t m_handle;
    std::uintmax_t m_size = 0;
};

} // namespace nb
