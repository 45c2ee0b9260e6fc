#pragma once

#include <chrono>
#include <memory>
#include <vector>

namespace nb {

// A controller's buttons by their Xbox names, whatever the pad prints on them. The left stick
// counts as the D-pad.
enum class ControllerButton {
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start
};

// One press: a button going down, or a held direction or shoulder repeating as a held key does.
struct ControllerPress
{
    ControllerButton Button;
    bool Repeat = false;

    bool operator==(const ControllerPress&) const = default;
};

// Every game controller plugged in, read through SDL2's game-controller API (any pad SDL knows,
// Steam Input's virtual controller included when Steam's hints allow it), as one set of buttons:
// a button is down while any controller holds it. The left stick tilted past its dead zone is
// the D-pad's direction on its longer axis. A direction or shoulder held repeats after a delay,
// then steadily. Controllers may come and go at any time. One object at a time per process; it
// is used on the thread that made it.
class GameControllers
{
public:
    // Starts SDL's game-controller subsystem (and nothing else of SDL); throws
    // std::runtime_error with SDL's reason when it cannot.
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens the controllers plugged in and closes those pulled out since the last call, and
    // returns the presses since then in their order, then the repeats that fell due by now.
    std::vector<ControllerPress> Poll(std::chrono::steady_clock::time_point now);

    // How many controllers are open.
    int Count() const;

    // How long a held direction or shoulder waits before its first repeat, and between repeats.
    static constexpr std::chrono::milliseconds RepeatDelay{400};
    static constexpr std::chrono::milliseconds RepeatInterval{100};

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace nb
