#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor names its files Windows-style ("heads\x.jpg" appended to ProgramFolder), as the
// game does. HostPath turns such a UTF-8 name into a path of this machine: on Windows it is
// the same name; elsewhere `\` becomes `/` and a doubled separator counts as one.
std::filesystem::path HostPath(std::string_view editorPath);

// The UTF-8 text of a host path, for messages and for joining names.
std::string PathText(const std::filesystem::path& path);

// The host path whose UTF-8 text this is (as a file dialog answers): PathText's inverse.
std::filesystem::path Utf8Path(std::string_view text);

// A host path as a message shows it to the player: on Windows with the system's separators;
// elsewhere a path below home starts with "~/" in place of home (an empty home: never).
std::string ShownPath(const std::filesystem::path& path, const std::filesystem::path& home);

} // namespace nb
