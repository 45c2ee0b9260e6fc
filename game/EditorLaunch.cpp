#include "game/EditorLaunch.h"

#include "platform/ProgramFileName.h"

#include <system_error>

namespace nb {
namespace {

constexpr std::string_view CommandName = "nebulark-character-editor";
// The build's one name for the editor on the desktop (NB_APP_ID).
constexpr std::string_view AppId = NB_APP_ID;

constexpr std::string_view ExecutableName = "NebularkCharacterEditor";

bool IsFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

EditorLaunch EditorLaunchOf(const std::filesystem::path& programFolder,
                            const std::filesystem::path& flatpakPrefix)
{
    // A trailing separator leaves an empty last part.
    const std::filesystem::path folder = programFolder.lexically_normal();
    std::filesystem::path inner = folder;
    if (inner.filename().empty())
        inner = inner.parent_path();
    const bool installed =
        inner.filename() == CommandName && inner.parent_path().filename() == "lib";
    const std::filesystem::path prefix = inner.parent_path().parent_path();
    if (installed) {
        std::error_code ignored;
        if (!flatpakPrefix.empty() && std::filesystem::equivalent(prefix, flatpakPrefix, ignored))
            return {"/usr/bin/flatpak", "run " + std::string(AppId), std::string(AppId)};
        // The start script of the portable build lies at the top of its unpacked folder.
        if (IsFile(prefix / CommandName))
            return {prefix / CommandName, {}, {}};
        // The command is a link to the executable.
        if (std::filesystem::exists(
                std::filesystem::symlink_status(prefix / "bin" / CommandName, ignored)))
            return {prefix / "bin" / CommandName, {}, {}};
    }
    return {inner / ProgramFileName(ExecutableName), {}, {}};
}

} // namespace nb
