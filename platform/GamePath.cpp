#include "platform/GamePath.h"

#ifndef _WIN32
#include "platform/Utf8.h"

#include <optional>
#include <string>
#include <vector>
#endif

namespace nb {

#ifdef _WIN32

std::filesystem::path GameHostPath(const std::filesystem::path& /*winePrefix*/,
                                   std::string_view gamePath)
{
    return std::filesystem::path(std::u8string(gamePath.begin(), gamePath.end()));
}

#else

namespace {

constexpr std::string_view ForbiddenCharacters = "*?<>|\"";

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void CheckName(std::string_view gamePath)
{
    for (char c : gamePath) {
        if (static_cast<unsigned char>(c) < 0x20)
            throw GamePathError("The path holds a control character.");
        if (ForbiddenCharacters.find(c) != std::string_view::npos)
            throw GamePathError(std::string("The path holds the character ") + c +
                                ", which Windows does not allow in a file name.");
    }
}

// The names of the path below its root, with "." and ".." collapsed as Windows does.
std::vector<std::string> Components(std::string_view path)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            if (!components.empty())
                components.pop_back();
        } else if (!name.empty() && name != ".") {
            components.emplace_back(name);
        }
        start = end + 1;
    }
    return components;
}

// The entry of folder named like name whatever its case, or nothing.
std::optional<std::string> FindIgnoringCase(const std::filesystem::path& folder,
                                            std::string_view name)
{
    std::optional<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (EqualIgnoringCase(entry, name) && (!found || entry < *found))
            found = std::move(entry);
    }
    return found;
}

// Where a drive link points, so that messages name the folder the user knows (drive_c), or the
// link itself when it is no link.
std::filesystem::path DriveRoot(const std::filesystem::path& dosdevices, const std::string& drive)
{
    std::filesystem::path link = dosdevices / drive;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error)
        return link;
    return (dosdevices / target).lexically_normal();
}

} // namespace

std::filesystem::path GameHostPath(const std::filesystem::path& winePrefix,
                                   std::string_view gamePath)
{
    CheckName(gamePath);
    std::filesystem::path resolved;
    std::string_view rest;
    if (gamePath.starts_with('/')) {
        resolved = "/";
        rest = gamePath;
    } else if (gamePath.size() >= 3 && IsDriveLetter(gamePath[0]) && gamePath[1] == ':' &&
               IsSeparator(gamePath[2])) {
        // Wine names the drive links in lower case: dosdevices/c:.
        const char drive = static_cast<char>(gamePath[0] | 0x20);
        resolved = DriveRoot(winePrefix / "dosdevices", std::string(1, drive) + ":");
        rest = gamePath.substr(2);
    } else {
        throw GamePathError("The path does not start with a drive such as C:\\.");
    }

    bool exists = true;
    for (const std::string& name : Components(rest)) {
        std::error_code error;
        if (exists &&
            !std::filesystem::exists(std::filesystem::symlink_status(resolved / name, error))) {
            const std::optional<std::string> match = FindIgnoringCase(resolved, name);
            exists = match.has_value();
            resolved /= match ? *match : name;
        } else {
            resolved /= name;
        }
    }
    return resolved;
}

#endif

} // namespace nb
