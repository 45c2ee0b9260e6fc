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
    WineRegistryLookup lookup(keyPath, valueName);
    ReadFileInPieces(file, MaxWineRegistryFileBytes, PieceBytes,
                     [&lookup](std::string_view piece) { return lookup.Read(piece); });
    return lookup.Finish();
}

} // namespace nb
