#include "core/SteamShortcuts.h"

#include "core/Crc32.h"

#include <algorithm>
#include <stdexcept>

namespace nb {
namespace {

constexpr std::uint32_t ShortcutIdBit = 0x80000000u;

std::string Quoted(const std::string& path)
{
    return '"' + path + '"';
}

std::string_view Unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

std::vector<VdfNode>& ShortcutsOf(std::vector<VdfNode>& file)
{
    VdfNode* shortcuts = FindVdfEntry(file, "shortcuts");
    if (shortcuts == nullptr || shortcuts->Type != VdfType::Map)
        throw std::runtime_error("holds no \"shortcuts\" list");
    return shortcuts->Children;
}

bool IsNumber(std::string_view key)
{
    return !key.empty() && key.size() <= 9 &&
           std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

std::string TextOf(const VdfNode& entry, std::string_view key)
{
    const VdfNode* found = FindVdfEntry(entry.Children, key);
    return found != nullptr && found->Type == VdfType::Text ? found->Value : std::string();
}

std::uint32_t IdOf(const VdfNode& entry)
{
    const VdfNode* appId = FindVdfEntry(entry.Children, "appid");
    const std::optional<std::int32_t> id = appId != nullptr ? VdfInt32Of(*appId) : std::nullopt;
    return id ? static_cast<std::uint32_t>(*id) : 0;
}

// The keys the editor sets, in the order Steam writes a new entry; the others follow as Steam
// adds them, so that a new entry reads as one Steam made.
std::vector<VdfNode> OwnKeys(const SteamShortcut& shortcut)
{
    return {VdfInt32Entry("appid", static_cast<std::int32_t>(SteamShortcutId(shortcut))),
            VdfTextEntry("AppName", shortcut.AppName),
            VdfTextEntry("Exe", Quoted(shortcut.Exe)),
            VdfTextEntry("StartDir", Quoted(shortcut.StartDir)),
            VdfTextEntry("icon", shortcut.Icon),
            VdfTextEntry("LaunchOptions", shortcut.LaunchOptions),
            VdfTextEntry("FlatpakAppID", shortcut.FlatpakAppId)};
}

VdfNode NewEntry(std::string key, const SteamShortcut& shortcut)
{
    const std::vector<VdfNode> own = OwnKeys(shortcut);
    auto ownKey = [&own](std::string_view name) { return *FindVdfEntry(own, name); };
    return VdfMapEntry(std::move(key),
                       {ownKey("appid"), ownKey("AppName"), ownKey("Exe"), ownKey("StartDir"),
                        ownKey("icon"), VdfTextEntry("ShortcutPath", ""), ownKey("LaunchOptions"),
                        VdfInt32Entry("IsHidden", 0), VdfInt32Entry("AllowDesktopConfig", 1),
                        VdfInt32Entry("AllowOverlay", 1), VdfInt32Entry("OpenVR", 0),
                        VdfInt32Entry("Devkit", 0), VdfTextEntry("DevkitGameID", ""),
                        VdfInt32Entry("DevkitOverrideAppID", 0), VdfInt32Entry("LastPlayTime", 0),
                        ownKey("FlatpakAppID"), VdfMapEntry("tags")});
}

} // namespace

std::uint32_t SteamShortcutId(const SteamShortcut& shortcut)
{
    return Crc32(Quoted(shortcut.Exe) + shortcut.AppName) | ShortcutIdBit;
}

std::vector<VdfNode> EmptySteamShortcuts()
{
    return {VdfMapEntry("shortcuts")};
}

bool IsSteamShortcutOf(const VdfNode& entry, const SteamShortcut& shortcut)
{
    if (entry.Type != VdfType::Map)
        return false;
    if (IdOf(entry) == SteamShortcutId(shortcut))
        return true;
    return Unquoted(TextOf(entry, "Exe")) == shortcut.Exe &&
           TextOf(entry, "FlatpakAppID") == shortcut.FlatpakAppId;
}

std::vector<std::uint32_t> MergeSteamShortcut(std::vector<VdfNode>& file,
                                              const SteamShortcut& shortcut)
{
    std::vector<VdfNode>& shortcuts = ShortcutsOf(file);
    std::vector<std::uint32_t> replaced;
    for (VdfNode& entry : shortcuts) {
        if (!IsSteamShortcutOf(entry, shortcut))
            continue;
        replaced.push_back(IdOf(entry));
        for (VdfNode& own : OwnKeys(shortcut))
            SetVdfEntry(entry.Children, std::move(own));
    }
    if (!replaced.empty())
        return replaced;
    long next = 0;
    for (const VdfNode& entry : shortcuts)
        if (IsNumber(entry.Key))
            next = std::max(next, std::stol(entry.Key) + 1);
    shortcuts.push_back(NewEntry(std::to_string(next), shortcut));
    return replaced;
}

std::vector<std::uint32_t> RemoveSteamShortcut(std::vector<VdfNode>& file,
                                               const SteamShortcut& shortcut)
{
    std::vector<VdfNode>& shortcuts = ShortcutsOf(file);
    std::vector<std::uint32_t> removed;
    std::vector<VdfNode> kept;
    bool renumber = false;
    for (VdfNode& entry : shortcuts) {
        if (IsSteamShortcutOf(entry, shortcut)) {
            removed.push_back(IdOf(entry));
            renumber = true;
            continue;
        }
        if (renumber && IsNumber(entry.Key))
            entry.Key = std::to_string(kept.size());
        kept.push_back(std::move(entry));
    }
    shortcuts = std::move(kept);
    return removed;
}

} // namespace nb
