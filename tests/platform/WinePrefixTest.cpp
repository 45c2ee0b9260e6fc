#include "platform/WinePrefix.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace nb {
namespace {

#ifdef _WIN32
// Wine hands its own WINEPREFIX to Windows programs; on Windows there is no prefix to use.
TEST(WinePrefixFromEnvironment, IsNothingOnWindows)
{
    ::_putenv_s("WINEPREFIX", "C:\\somewhere");
    EXPECT_EQ(WinePrefixFromEnvironment(), std::filesystem::path());
}
#else
// Each test runs in a process of its own, so changing the environment here touches no other.
TEST(WinePrefixFromEnvironment, FollowsWineprefixElseTheHomeFolder)
{
    const std::filesystem::path here = std::filesystem::current_path();
    const struct
    {
        const char* winePrefix; // nullptr: not set
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {"/games/prefix", "/home/player", "/games/prefix"},
        {"games/prefix", "/home/player", here / "games/prefix"},
        {nullptr, "/home/player", "/home/player/.wine"},
        {"", "/home/player", "/home/player/.wine"},
    };
    for (const auto& c : cases) {
        if (c.winePrefix != nullptr)
            ::setenv("WINEPREFIX", c.winePrefix, 1);
        else
            ::unsetenv("WINEPREFIX");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(WinePrefixFromEnvironment(), c.expected)
            << (c.winePrefix != nullptr ? c.winePrefix : "(unset)");
    }
}

#endif

} // namespace
} // namespace nb
