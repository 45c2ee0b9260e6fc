#include "platform/UserPlaces.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace nb {
namespace {

using test::ScopedEnvironmentVariable;

#ifndef _WIN32 // the XDG variables of Linux
// A case's value of a variable; nullptr stands for not set.
std::optional<std::string> Optional(const char* value)
{
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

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
        const ScopedEnvironmentVariable prefix("WINEPREFIX", Optional(c.winePrefix));
        const ScopedEnvironmentVariable data("XDG_DATA_HOME", Optional(c.dataHome));
        const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", Optional(c.configHome));
        const ScopedEnvironmentVariable home("HOME", "/home/player");
        const UserPlaces places = UserPlacesFromEnvironment();
        const std::string label = c.winePrefix != nullptr ? c.winePrefix : "(unset)";
        EXPECT_EQ(places.WinePrefix, c.expected.WinePrefix) << label;
        EXPECT_EQ(places.Home, c.expected.Home) << label;
        EXPECT_EQ(places.DataHome, c.expected.DataHome) << label;
        EXPECT_EQ(places.ConfigHome, c.expected.ConfigHome) << label;
    }
}
#else
// On Windows only %USERPROFILE% and %LOCALAPPDATA% count. Above all a WINEPREFIX left in the
// environment is not read: a prefix there would turn the registry lookup elsewhere.
TEST(UserPlacesFromEnvironment, TakesTheProfileAndLocalAppDataAndNothingElse)
{
    const ScopedEnvironmentVariable prefix("WINEPREFIX", "C:\\prefix");
    const ScopedEnvironmentVariable data("XDG_DATA_HOME", "C:\\data");
    const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "C:\\config");
    const ScopedEnvironmentVariable home("HOME", "C:\\home");
    const ScopedEnvironmentVariable profile("USERPROFILE", "C:\\Users\\Zo\xC3\xAB");
    {
        const ScopedEnvironmentVariable local("LOCALAPPDATA",
                                              "C:\\Users\\Zo\xC3\xAB\\AppData\\Local");
        const UserPlaces places = UserPlacesFromEnvironment();
        EXPECT_EQ(places.WinePrefix, std::filesystem::path());
        EXPECT_EQ(places.Home, std::filesystem::path(L"C:\\Users\\Zo\u00EB"));
        EXPECT_EQ(places.MachineKeyStandIn, std::filesystem::path());
        EXPECT_EQ(places.DataHome, std::filesystem::path(L"C:\\Users\\Zo\u00EB\\AppData\\Local"));
        EXPECT_EQ(places.ConfigHome, std::filesystem::path());
    }
    const ScopedEnvironmentVariable noLocal("LOCALAPPDATA", std::nullopt);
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
