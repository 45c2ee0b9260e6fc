#include "platform/GameControllers.h"

namespace nb {

// The Windows build has no SDL (Debian carries none for MinGW): it reads no controller, and
// the mouse and keyboard work as ever.
struct GameControllers::State
{
};

GameControllers::GameControllers() = default;

GameControllers::~GameControllers() = default;

int GameControllers::Count() const
{
    return 0;
}

std::vector<ControllerPress> GameControllers::Poll(std::chrono::steady_clock::time_point)
{
    return {};
}

} // namespace nb
