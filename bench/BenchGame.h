#pragma once

// A game installed in a Wine prefix of its own beside a copy of the built program folder, in a
// temporary folder removed afterwards: the set-up of the benchmarks that run the editor's
// commands on the game.
#include "BenchFiles.h"
#include "platform/UserPlaces.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace nb::bench {

class InstalledGame
{
public:
    explicit InstalledGame(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() /
                 (name + "-" + std::to_string(std::random_device()())))
    {
        namespace fs = std::filesystem;
        Program = m_root / "program";
        fs::create_directories(m_root);
        fs::copy(NB_PROGRAM_DIR, Program, fs::copy_options::recursive);
        const fs::path prefix = m_root / "prefix";
        Game = prefix / "drive_c" / "Games" / "Nebulark";
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(Game / "DATA" / "CHARACTERS");
        fs::create_directories(Game / "exe");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        WriteAll(prefix / "system.reg",
                 "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark"
                 "\\\\1.0]\n\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n");
        Places.WinePrefix = prefix;
        Places.Home = m_root / "home";
        Places.DataHome = Places.Home / ".local" / "share";
        Places.ConfigHome = Places.Home / ".config";
    }
    ~InstalledGame()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    InstalledGame(const InstalledGame&) = delete;
    InstalledGame& operator=(const InstalledGame&) = delete;

    std::filesystem::path Program; // the program folder's copy
    std::filesystem::path Game;    // the game's folder, with its DATA\CHARACTERS and exe
    UserPlaces Places;             // a user whose Wine prefix holds the game

private:
    std::filesystem::path m_root;
};

} // namespace nb::bench
