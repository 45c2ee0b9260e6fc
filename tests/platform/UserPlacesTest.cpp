#include "platform/UserPlaces.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace nb {
namespace {

#ifndef _WIN32 // the XDG variables of Linux
void SetOrUnset(const char* name, const char* value)
{
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

// Each test runs in a process of its own, so changing the environment here touches no other.
TEST(UserPlacesFromEnvironment, FollowsTheVariablesElseTheHomeFolder)
{
    const std::filesystem::path here = std::filesystem::current_path();
    const struct
    {
        const char* winePrefix; // nullptr: not set
        const char* dataHome;
        const char* configHome;
        UserPlaces expected;
    } cases[] = {
        {"/games/prefix",
         "/data",
         "/config",
         {"/games/prefix", "/home/player", "/data", "/config"}},
        {"games/prefix",
         nullptr,
         nullptr,
         {here / "games/prefix", "/home/player", "/home/player/.local/share",
          "/home/player/.config"}},
        // An empty WINEPREFIX chooses nothing; relative XDG folders are ignored.
        {"", "data", "", {"", "/home/player", "/home/player/.local/share", "/home/player/.config"}},
        {nullptr,
         nullptr,
         nullptr,
         {"", "/home/player", "/home/player/.local/share", "/home/player/.config"}},
    };
    for (const auto& c : cases) {
        SetOrUnset("WINEPREFIX", c.winePrefix);
        SetOrUnset("XDG_DATA_HOME", c.dataHome);
        SetOrUnset("XDG_CONFIG_HOME", c.configHome);
        ::setenv("HOME", "/home/player", 1);
        const UserPlaces places = UserPlacesFromEnvironment();
        const std::string label = c.winePrefix != nullptr ? c.winePrefix : "(unset)";
        EXPECT_EQ(places.WinePrefix, c.expected.WinePrefix) << label;
        EXPECT_EQ(places.Home, c.expected.Home) << label;
        EXPECT_EQ(places.DataHome, c.expected.DataHome) << label;
        EXPECT_EQ(places.ConfigHome, c.expected.ConfigHome) << label;
    }
}
#else
// Sets an environment variable for the test's span; the other tests of the program run in the
// same process.
class ScopedVariable
{
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : m_name(name)
    {
        const wchar_t* old = ::_wgetenv(name);
        if (old != nullptr)
            m_old = old;
        ::_wputenv_s(name, value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { ::_wputenv_s(m_name, m_old ? m_old->c_str() : L""); }

private:
    const wchar_t* m_name;
    std::optional<std::wstring> m_old;
};

// On Windows only %USERPROFILE% and %LOCALAPPDATA% count. Above all a WINEPREFIX left in the
// environment is not read: a prefix there would turn the registry lookup elsewhere.
TEST(UserPlacesFromEnvironment, TakesTheProfileAndLocalAppDataAndNothingElse)
{
    const ScopedVariable prefix(L"WINEPREFIX", L"C:\\prefix");
    const ScopedVariable data(L"XDG_DATA_HOME", L"C:\\data");
    const ScopedVariable config(L"XDG_CONFIG_HOME", L"C:\\config");
    const ScopedVariable home(L"HOME", L"C:\\home");
    const ScopedVariable profile(L"USERPROFILE", L"C:\\Users\\Zo\u00EB");
    {
        const ScopedVariable local(L"LOCALAPPDATA", L"C:\\Users\\Zo\u00EB\\AppData\\Local");
        const UserPlaces places = UserPlacesFromEnvironment();
        EXPECT_EQ(places.WinePrefix, std::filesystem::path());
        EXPECT_EQ(places.Home, std::filesystem::path(L"C:\\Users\\Zo\u00EB"));
        EXPECT_EQ(places.MachineKeyStandIn, std::filesystem::path());
        EXPECT_EQ(places.DataHome, std::filesystem::path(L"C:\\Users\\Zo\u00EB\\AppData\\Local"));
        EXPECT_EQ(places.ConfigHome, std::filesystem::path());
    }
    const ScopedVariable noLocal(L"LOCALAPPDATA", L"");
    EXPECT_EQ(UserPlacesFromEnvironment().DataHome, std::filesystem::path());
}
#endif

// Named as the system's own programs name theirs: an installed editor's working files lie there.
TEST(ProgramDataFolderName, FollowsTheSystemsCustom)
{
#ifdef _WIN32
    EXPECT_EQ(ProgramDataFolderName("Nebulark Character Editor"),
              std::filesystem::path(L"Nebulark Character Editor"));
#else
    EXPECT_EQ(ProgramDataFolderName("Nebulark Character Editor"), "nebulark-character-editor");
#endif
}

TEST(ShortPathText, ShortensTheHomeFolderOnly)
{
    const struct
    {
        std::filesystem::path path;
        std::filesystem::path home;
        const char* expected;
    } cases[] = {
        {"/home/player/.wine", "/home/player", "~/.wine"},
        {"/home/player/.wine", "/home/player/", "~/.wine"},
        {"/home/player", "/home/player", "~"},
        {"/home/player2/.wine", "/home/player", "/home/player2/.wine"},
        {"/srv/games/pfx", "/home/player", "/srv/games/pfx"},
        {"/srv/games/pfx", "", "/srv/games/pfx"},
        {"/srv/games/pfx", "/", "/srv/games/pfx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortPathText(c.path, c.home), c.expected) << c.path << " in " << c.home;
}

} // namespace
} // namespace nb
