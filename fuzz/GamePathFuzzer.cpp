// The game-path mapping: any text as a game path, mapped through a real Wine prefix with drive
// C: and a game folder. It either refuses the name (GamePathError) or gives a path that stays
// below the drive it names, without a "." or ".." left in it.
#include "platform/GamePath.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path Prefix;

void MakePrefix()
{
    Prefix =
        std::filesystem::temp_directory_path() / ("nb-gamepath-fuzz-" + std::to_string(::getpid()));
    const std::filesystem::path characters = Prefix / "drive_c/Games/Nebulark/DATA/CHARACTERS";
    std::filesystem::create_directories(characters);
    std::filesystem::create_directories(Prefix / "drive_c/Games/Nebulark/exe");
    std::ofstream(characters / "costumes.ini") << "[Costume]\r\n";
    std::filesystem::create_directories(Prefix / "dosdevices");
    std::error_code ignored;
    std::filesystem::create_directory_symlink("../drive_c", Prefix / "dosdevices/c:", ignored);
}

bool StartsWith(const std::filesystem::path& path, const std::filesystem::path& root)
{
    auto part = path.begin();
    for (const auto& rootPart : root) {
        if (part == path.end() || *part != rootPart)
            return false;
        ++part;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakePrefix();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Prefix, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view gamePath(reinterpret_cast<const char*>(data), size);
    std::filesystem::path host;
    try {
        host = nb::GameHostPath(Prefix, gamePath);
    } catch (const nb::GamePathError&) {
        return 0;
    }
    for (const auto& part : host)
        if (part == ".." || part == ".")
            std::abort();
    if (gamePath.size() >= 2 && (gamePath[0] == 'c' || gamePath[0] == 'C') && gamePath[1] == ':' &&
        !StartsWith(host, Prefix / "drive_c"))
        std::abort();
    if (gamePath.starts_with('/') && !host.is_absolute())
        std::abort();
    return 0;
}
