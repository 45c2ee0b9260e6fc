#include "platform/FileIo.h"

#include "platform/FileReader.h"

#include <memory>

namespace nb {

std::string ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes)
{
    FileReader reader(file, maxBytes);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(reader.Size()));
    char chunk[65536];
    for (;;) {
        const std::size_t got = reader.Read(chunk, sizeof chunk);
        // The file may have grown since it was opened.
        if (bytes.size() + got > maxBytes)
            throw FileTooLargeError(bytes.size() + got);
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            return bytes;
    }
}

void ReadFileInPieces(const std::filesystem::path& file, std::size_t maxBytes,
                      std::size_t pieceBytes,
                      const std::function<bool(std::string_view piece)>& consume)
{
    FileReader reader(file, maxBytes);
    const std::unique_ptr<char[]> piece(new char[pieceBytes]);
    std::size_t total = 0;
    for (;;) {
        const std::size_t filled = reader.Read(piece.get(), pieceBytes);
        if (filled == 0)
            return;
        total += filled;
        if (total > maxBytes)
            throw FileTooLargeError(total);
        if (!consume(std::string_view(piece.get(), filled)) || filled < pieceBytes)
            return;
    }
}

} // namespace nb
