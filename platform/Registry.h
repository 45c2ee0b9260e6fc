#pragma once

#include "platform/PrefixOwner.h"
#include "platform/SearchProblem.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// What a registry lookup found.
enum class RegistryStatus {
    KeyMissing,   // the key cannot be opened
    ValueMissing, // the key is there, the value is not
    NotText,      // the value is there but holds no text (a number, bytes, a list of texts)
    Text,         // the value holds text: REG_SZ or REG_EXPAND_SZ, taken as stored
};

struct RegistryText
{
    RegistryStatus Status = RegistryStatus::KeyMissing;
    std::string Text; // UTF-8, up to the first NUL; empty unless Status is Text
    // Why the registry's file could not be used ("is not a Wine registry file"); Status is then
    // KeyMissing, as Wine starts from an empty registry. Empty when it could be read, and for
    // a registry file that does not exist (a prefix Wine never started).
    std::string Problem{};
};

// A machine's HKEY_LOCAL_MACHINE as the editor reads it.
struct MachineRegistry
{
    // Wine: the prefix whose file system.reg holds it. Empty on Windows.
    std::filesystem::path WinePrefix{};
    // Windows: a key below HKEY_CURRENT_USER standing in for HKEY_LOCAL_MACHINE, so that tests
    // can write keys without administrator rights; empty: the machine's own. Unused elsewhere.
    std::filesystem::path StandInKey{};
    // Wine: the program that runs the prefix, as the search that found it tells (a prefix
    // WINEPREFIX chose is run with wine). Unused on Windows.
    PrefixOwner Owner{};
};

// How the registries to look in were chosen.
enum class RegistryChoice {
    System,       // Windows: the system's own registry, the only one
    ChosenPrefix, // the Wine prefix that WINEPREFIX chose
    PrefixSearch, // every Wine prefix the user has (see ListWinePrefixes)
};

struct RegistrySearch
{
    RegistryChoice Choice = RegistryChoice::System;
    std::vector<MachineRegistry> Registries; // in the order to look in them
    std::vector<SearchProblem> Problems;     // configuration files the search could not use
};

// The registries a program's key is looked for in, as the user's places choose them. On
// Windows the machine's own (the stand-in key of places.MachineKeyStandIn when one is given).
// Elsewhere the prefix places.WinePrefix alone when one is given, else every prefix of
// ListWinePrefixes. Reads only folders and configuration files; never throws.
RegistrySearch RegistriesToSearch(const UserPlaces& places);

// Reads a text value of HKEY_LOCAL_MACHINE as a 32-bit program sees it, without ever creating
// or changing anything. keyPath is the subkey with its parts separated by one `\` and no
// separator at either end ("SOFTWARE\Vendor\Program").
// On Windows it reads the registry's 32-bit view (below registry.StandInKey when one is given)
// and throws std::system_error when the key opens but the value cannot be read. Elsewhere it
// reads the prefix's system.reg (see LookUpWineRegistryFile), and never throws: a registry
// without a prefix, or without its file, has no keys, and a file that cannot be used has none
// either, with the reason in Problem.
RegistryText ReadMachineText(const MachineRegistry& registry, std::string_view keyPath,
                             std::string_view valueName);

} // namespace nb
