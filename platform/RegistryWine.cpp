#include "platform/FileIo.h"
#include "platform/Registry.h"
#include "platform/WineRegistry.h"

namespace nb {
namespace {

// Far above a real prefix's system.reg (a few MiB); keeps a wrong file from taking the memory.
constexpr std::size_t MaxRegistryFileBytes = 256u << 20;

} // namespace

RegistryText ReadMachineText(const std::filesystem::path& winePrefix, std::string_view keyPath,
                             std::string_view valueName)
{
    if (winePrefix.empty())
        return {};
    std::string fileText;
    try {
        fileText = ReadFileBytes(winePrefix / "system.reg", MaxRegistryFileBytes);
    } catch (const std::exception&) {
        // Wine itself starts from an empty registry when it cannot read the file.
        return {};
    }
    return LookUpWineRegistry(fileText, keyPath, valueName);
}

} // namespace nb
