#include "platform/FileIo.h"
#include "platform/Registry.h"
#include "platform/SystemError.h"
#include "platform/WinePrefixes.h"
#include "platform/WineRegistryFile.h"

#include <system_error>

namespace nb {
namespace {

RegistryText Unusable(std::string why)
{
    return {RegistryStatus::KeyMissing, {}, std::move(why)};
}

} // namespace

RegistrySearch RegistriesToSearch(const UserPlaces& places)
{
    if (!places.WinePrefix.empty())
        return {RegistryChoice::ChosenPrefix, {{.WinePrefix = places.WinePrefix}}, {}};
    WinePrefixList prefixes = ListWinePrefixes(places);
    RegistrySearch search{RegistryChoice::PrefixSearch, {}, std::move(prefixes.Problems)};
    for (FoundPrefix& prefix : prefixes.Prefixes)
        search.Registries.push_back(
            {.WinePrefix = std::move(prefix.Folder), .Owner = std::move(prefix.Owner)});
    return search;
}

RegistryText ReadMachineText(const MachineRegistry& registry, std::string_view keyPath,
                             std::string_view valueName)
{
    if (registry.WinePrefix.empty())
        return {};
    try {
        const std::optional<RegistryText> found =
            LookUpWineRegistryFile(registry.WinePrefix / "system.reg", keyPath, valueName);
        if (!found)
            return Unusable("is not a Wine registry file");
        return *found;
    } catch (const FileTooLargeError&) {
        return Unusable("is too large for a registry file");
    } catch (const std::system_error& error) {
        // A prefix that Wine never started has no registry yet: nothing to say.
        if (error.code() == std::errc::no_such_file_or_directory)
            return {};
        return Unusable("cannot be read: " + FileErrorText(error));
    }
}

} // namespace nb
