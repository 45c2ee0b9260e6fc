#pragma once

#include <exception>
#include <string>

namespace nb::test {

// Runs the call and returns the text of what it threw, or "" when it succeeded.
template <typename Call> std::string ErrorOf(Call call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

} // namespace nb::test
