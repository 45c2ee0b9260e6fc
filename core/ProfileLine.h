#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nb {

// One line of profile text as the platform's profile functions take it (see ProfileFile), for
// every reader of costume and save text.
struct ProfileLine
{
    enum class Kind {
        Blank,
        Comment,
        Section,
        Entry,
    };
    Kind Is = Kind::Blank;
    // The section's or the key's name, without blanks around it, up to a NUL byte.
    std::string_view Name;
    // After '=', without blanks around it, up to a NUL byte, quotes kept (see
    // UnquotedProfileValue); none for a key alone.
    std::optional<std::string_view> Value;
};

// The line without its line break: "[name]" (up to the last ']') is a section, a line beginning
// with ';' a comment, every other line that is not blank an entry, "key = value" or a key alone.
ProfileLine ParseProfileLine(std::string_view content);

// A value as a read returns it: one pair of double or single quotes around it is no part of it.
std::string_view UnquotedProfileValue(std::string_view value);

// Where the line that begins at `begin` ends: its content up to contentEnd, its line break (CR
// LF, CR or LF) up to end.
struct ProfileLineEnd
{
    std::size_t ContentEnd;
    std::size_t End;
};
ProfileLineEnd ProfileLineAt(std::string_view text, std::size_t begin);

} // namespace nb
