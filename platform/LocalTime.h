#pragma once

#include <ctime>

namespace nb {

// The calendar time of `time` in the machine's time zone. Safe to call from any thread.
std::tm LocalTime(std::time_t time);

} // namespace nb
