#include "platform/WineRegistryFile.h"

#include "platform/FileIo.h"
#include "platform/WineRegistry.h"

namespace nb {
namespace {

// Large enough that reading costs few system calls, small enough to stay in the caches.
constexpr std::size_t PieceBytes = 256u << 10;

} // namespace

std::optional<RegistryText> LookUpWineRegistryFile(const std::filesystem::path& file,
                                                   std::string_view keyPath,
                                                   std::string_view valueName)
{
    WineKeyScanner scanner(keyPath);
    bool firstPiece = true;
    bool registry = false;
    ReadFileInPieces(file, MaxWineRegistryFileBytes, PieceBytes, [&](std::string_view piece) {
        if (firstPiece) {
            // A piece is far longer than the header line.
            firstPiece = false;
            registry = HasWineRegistryHeader(piece);
        }
        return registry && !scanner.Scan(piece);
    });
    if (!registry)
        return std::nullopt;
    if (!scanner.MayHoldKey())
        return RegistryText{};
    // The file may have changed since: the lookup reads its header again.
    return LookUpWineRegistry(ReadFileBytes(file, MaxWineRegistryFileBytes), keyPath, valueName);
}

} // namespace nb
