// The editor's own lookup of the game as a command, for scripts such as `make run`, which must
// find the game exactly where the editor will:
//   nb_locate_game
// Looks where the environment says (WINEPREFIX, HOME and the XDG folders; on Windows the
// registry) and prints on stdout the Wine prefix that holds the game (an empty line on Windows)
// and then AppPath as stored, one line each. Exits 0 when found; 1 when not, saying on stderr
// where it looked; 2 when the registry chosen cannot be used, saying why.
#include "core/EditorError.h"
#include "game/GameLocator.h"
#include "platform/HostPath.h"
#include "platform/UserPlaces.h"

#include <cstdio>
#include <string>

namespace {

constexpr int Found = 0;
constexpr int NotFound = 1;
constexpr int Unusable = 2;

} // namespace

int main()
{
    const nb::UserPlaces places = nb::UserPlacesFromEnvironment();
    nb::GameLocation location;
    try {
        location = nb::LocateGame(places);
    } catch (const nb::EditorError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return Unusable;
    }
    if (!location.Found()) {
        const std::string text = "Nebulark is not installed where the editor looks." +
                                 nb::DescribeSearch(location, places.Home);
        std::fprintf(stderr, "%s\n", text.c_str());
        return NotFound;
    }
    std::printf("%s\n%s\n", nb::ExactPathText(location.WinePrefix).c_str(),
                location.Folder->c_str());
    return Found;
}
