#pragma once

#include <string>
#include <string_view>

namespace nb {

// Whether a save read back holds what was written into it, compared as profile text rather
// than bytes, since the codec (a program the player may replace) may give the same text back
// with other line breaks, blanks or entry order. Every section of `written` must be in
// `readBack`, and every entry that the profile rules let a reader see in `written` (the first
// section of a name, the first key of a name in it) must read back with the same value.
// Returns "" when it does, otherwise what differs first, as a phrase without a full stop.
std::string ReadBackDifference(std::string_view written, std::string_view readBack);

} // namespace nb
