#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor names its files Windows-style ("heads\x.jpg" appended to ProgramFolder), as the
// game does. HostPath turns such a UTF-8 name into a path of this machine: on Windows it is
// the same name; elsewhere `\` becomes `/` and a doubled separator counts as one.
std::filesystem::path HostPath(std::string_view editorPath);

// The text of a host path for messages: UTF-8, each byte (elsewhere) or lone surrogate
// (Windows) that no UTF-8 spells shown as U+FFFD, so that a message is always text.
std::string PathText(const std::filesystem::path& path);

// The text of a host path in the editor's own spelling, for joining names and handing paths on
// (ProgramFolder, the codec's arguments): elsewhere the path's bytes as the system gives them,
// which need not be UTF-8; on Windows UTF-8, as PathText. HostPath and Utf8Path give the path
// back.
std::string ExactPathText(const std::filesystem::path& path);

// The host path whose text this is (as a file dialog answers, or ExactPathText gives).
std::filesystem::path Utf8Path(std::string_view text);

// A host path as a message shows it to the player: on Windows with the system's separators;
// elsewhere a path below home starts with "~/" in place of home (an empty home: never).
std::string ShownPath(const std::filesystem::path& path, const std::filesystem::path& home);

} // namespace nb
