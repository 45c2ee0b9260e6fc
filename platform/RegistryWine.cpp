#include "platform/Registry.h"
#include "platform/WineRegistryFile.h"

namespace nb {

RegistryText ReadMachineText(const std::filesystem::path& winePrefix, std::string_view keyPath,
                             std::string_view valueName)
{
    if (winePrefix.empty())
        return {};
    try {
        return LookUpWineRegistryFile(winePrefix / "system.reg", keyPath, valueName)
            .value_or(RegistryText{});
    } catch (const std::exception&) {
        // Wine itself starts from an empty registry when it cannot read the file.
        return {};
    }
}

} // namespace nb
