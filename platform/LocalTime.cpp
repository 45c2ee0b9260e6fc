#include "platform/LocalTime.h"

namespace nb {

std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    // std::localtime shares one result between threads; each system has its own safe form.
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

} // namespace nb
