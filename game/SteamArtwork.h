#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace nb {

// The folder of the program folder that holds the pictures the editor gives Steam, drawn by
// the build (tools/artwork) at the sizes Steam shows them.
inline constexpr std::string_view SteamArtworkFolder = "steam-artwork";

// One of Steam's pictures of an entry: the file the editor ships, and the end of the name that
// Steam looks for in config/grid/ after the entry's id.
struct SteamPicture
{
    std::string_view Shipped;
    std::string_view Suffix;
    int Width;
    int Height;
};

inline constexpr std::array<SteamPicture, 5> SteamPictures{{
    {"grid.png", "p", 600, 900},      // the library's portrait grid
    {"wide-grid.png", "", 920, 430},  // the wide grid of recent games
    {"hero.png", "_hero", 1920, 620}, // the banner over the game's page
    {"logo.png", "_logo", 1280, 720}, // the name laid over the banner
    {"icon.png", "_icon", 256, 256},  // the icon in lists
}};

// Where Steam looks for the picture of the entry with this id (its appid taken as unsigned).
std::filesystem::path SteamPictureFile(const std::filesystem::path& grid, std::uint32_t id,
                                       const SteamPicture& picture);

} // namespace nb
