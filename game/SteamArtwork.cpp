#include "game/SteamArtwork.h"

#include <string>

namespace nb {

std::filesystem::path SteamPictureFile(const std::filesystem::path& grid, std::uint32_t id,
                                       const SteamPicture& picture)
{
    return grid / (std::to_string(id) + std::string(picture.Suffix) + ".png");
}

} // namespace nb
