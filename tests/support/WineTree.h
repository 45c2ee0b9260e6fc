#pragma once

#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nb::test {

// Places that name only the prefix WINEPREFIX chose, as most tests look for the game.
UserPlaces ChosenPrefix(const std::filesystem::path& prefix);

// Writes the file, making the folders it lies in first.
void WriteTree(const std::filesystem::path& file, std::string_view bytes);

// Makes a Wine prefix as Wine lays one out: dosdevices/c: linked to drive_c, and a system.reg
// whose game key holds the given value lines ("" for no key at all).
void MakePrefix(const std::filesystem::path& prefix, std::string_view gameValueLines,
                std::string_view arch = "win32");

// A prefix with the game installed at C:\Games\Nebulark: its costume file and exe folder.
// Returns the game folder.
std::filesystem::path MakePrefixWithGame(const std::filesystem::path& prefix,
                                         std::string_view arch = "win32");

// A libraryfolders.vdf as Steam writes it, listing the given library folders.
std::string LibraryFoldersVdf(std::initializer_list<std::filesystem::path> libraries);

} // namespace nb::test
