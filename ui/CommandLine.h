#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace nb::ui {

// A command given on the command line that runs without a window.
enum class SteamCommand { None, Add, Remove };

// The program's arguments (after its name), parted between the editor and Qt before Qt sees
// any, so that a look file named like one of Qt's options (-style=x.nblook) still opens:
// - every argument after "--" is a look file;
// - "--game-mode" before it starts Game Mode (see GameMode.h);
// - an argument that names something that exists is a look file;
// - one of Qt's own options is Qt's, with the value it takes from the next argument
//   (-platform offscreen) unless that one names something that exists;
// - anything else is a look file too, so that a mistyped name is reported rather than dropped;
// except --add-to-steam and --remove-from-steam (before any "--"), which name the command to run
// instead of the window (the last one given wins).
struct CommandLine
{
    std::vector<std::filesystem::path> LookFiles;
    bool GameMode = false;
    SteamCommand Steam = SteamCommand::None;
    // Where Qt's arguments stand in the list, in their order.
    std::vector<std::size_t> QtArguments;
};

CommandLine ReadCommandLine(const std::vector<std::filesystem::path>& arguments);

} // namespace nb::ui
