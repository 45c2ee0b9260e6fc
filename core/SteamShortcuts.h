#pragma once

#include "core/BinaryVdf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

// What Steam's entry for a program not bought on Steam starts, and how it is shown. Exe and
// StartDir are paths; the entry stores them in quotes, as Steam does.
struct SteamShortcut
{
    std::string AppName;
    std::string Exe;
    std::string StartDir;
    std::string LaunchOptions;
    std::string Icon;         // the icon's path; empty: none
    std::string FlatpakAppId; // the Flatpak that Exe runs; empty: none
};

// The entry's id as Steam computes it for such an entry and names its artwork by: the CRC-32
// of the quoted Exe followed by AppName, with the top bit set. Stable for the same entry.
std::uint32_t SteamShortcutId(const SteamShortcut& shortcut);

// The file of a user who has no entries yet: an empty "shortcuts" map.
std::vector<VdfNode> EmptySteamShortcuts();

// Puts the entry into the file's entries: an entry that is the shortcut's (see
// IsSteamShortcutOf) is updated in place, keeping every key it does not set (tags, hidden,
// play time, keys of later clients); otherwise the entry is added at the end under the next
// number. Every other entry stays as it was. Returns the ids of the entries it replaced, which
// may differ from the shortcut's when its Exe changed.
// Throws std::runtime_error when the entries hold no "shortcuts" map.
std::vector<std::uint32_t> MergeSteamShortcut(std::vector<VdfNode>& file,
                                              const SteamShortcut& shortcut);

// Takes every entry that is the shortcut's out of the file's entries and numbers those after
// it again from where it stood, as Steam numbers them, their contents unchanged. Returns the
// ids of the entries taken out, in their order. Throws as MergeSteamShortcut does.
std::vector<std::uint32_t> RemoveSteamShortcut(std::vector<VdfNode>& file,
                                               const SteamShortcut& shortcut);

// Whether an entry of the "shortcuts" map is the shortcut's own: its appid is the shortcut's
// id, or it starts the same program (the same Exe, quotes aside, and the same Flatpak, so that
// another Flatpak's entry never counts): what an entry of an older install has in common.
bool IsSteamShortcutOf(const VdfNode& entry, const SteamShortcut& shortcut);

} // namespace nb
