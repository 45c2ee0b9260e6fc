#include "platform/GameControllers.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace nb {
namespace {

constexpr std::size_t ButtonCount = static_cast<std::size_t>(ControllerButton::Start) + 1;

// A stick is read as a direction beyond half its travel, and let go below 40 %: a pad at
// rest, or a thumb wavering at the edge, presses nothing.
constexpr int StickPressed = 16384;
constexpr int StickReleased = 13107;

std::size_t Index(ControllerButton button)
{
    return static_cast<std::size_t>(button);
}

std::optional<ControllerButton> ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return ControllerButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return ControllerButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return ControllerButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return ControllerButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return ControllerButton::Start;
    default:
        return std::nullopt;
    }
}

bool Repeats(ControllerButton button)
{
    switch (button) {
    case ControllerButton::Up:
    case ControllerButton::Down:
    case ControllerButton::Left:
    case ControllerButton::Right:
    case ControllerButton::LeftShoulder:
    case ControllerButton::RightShoulder:
        return true;
    default:
        return false;
    }
}

struct Pad
{
    SDL_GameController* Controller = nullptr;
    std::array<bool, ButtonCount> Down{};
    int StickX = 0;
    int StickY = 0;
    std::optional<ControllerButton> StickDirection;
};

// The stick's direction after a move, kept while the stick stays past the release mark on the
// direction's own axis, so that it does not flicker at the dead zone's edge.
std::optional<ControllerButton> StickDirection(const Pad& pad)
{
    const int x = pad.StickX;
    const int y = pad.StickY;
    if (pad.StickDirection) {
        const bool horizontal = *pad.StickDirection == ControllerButton::Left ||
                                *pad.StickDirection == ControllerButton::Right;
        const int along = horizontal ? x : y;
        const bool negative = *pad.StickDirection == ControllerButton::Left ||
                              *pad.StickDirection == ControllerButton::Up;
        if ((negative ? -along : along) >= StickReleased &&
            std::abs(along) >= std::abs(horizontal ? y : x))
            return pad.StickDirection;
    }
    if (std::max(std::abs(x), std::abs(y)) < StickPressed)
        return std::nullopt;
    if (std::abs(x) >= std::abs(y))
        return x < 0 ? ControllerButton::Left : ControllerButton::Right;
    return y < 0 ? ControllerButton::Up : ControllerButton::Down;
}

// SDL is loaded as the controllers start, not with the editor: linked, it and the sound and
// display libraries it links cost the start a tenth of its time and 2 MB before the first paint.
// It stays loaded, as a library that ran threads and kept thread-local data is unsafe to
// unload.
struct Sdl
{
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_GameControllerOpen) GameControllerOpen;
    decltype(&SDL_GameControllerClose) GameControllerClose;
    decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick;
    decltype(&SDL_JoystickInstanceID) JoystickInstanceID;
};

[[noreturn]] void CannotRead(const std::string& reason)
{
    throw std::runtime_error("Game controllers cannot be read: " + reason);
}

Sdl LoadSdl()
{
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        CannotRead(dlerror());
    const auto load = [library](auto& function, const char* name) {
        void* address = dlsym(library, name);
        if (address == nullptr)
            CannotRead(std::string(name) + " is missing from SDL");
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    Sdl sdl{};
    load(sdl.SetHint, "SDL_SetHint");
    load(sdl.InitSubSystem, "SDL_InitSubSystem");
    load(sdl.QuitSubSystem, "SDL_QuitSubSystem");
    load(sdl.GetError, "SDL_GetError");
    load(sdl.PollEvent, "SDL_PollEvent");
    load(sdl.GameControllerOpen, "SDL_GameControllerOpen");
    load(sdl.GameControllerClose, "SDL_GameControllerClose");
    load(sdl.GameControllerGetJoystick, "SDL_GameControllerGetJoystick");
    load(sdl.JoystickInstanceID, "SDL_JoystickInstanceID");
    return sdl;
}

} // namespace

struct GameControllers::State
{
    Sdl Functions = LoadSdl();
    std::map<SDL_JoystickID, Pad> Pads;
    std::array<bool, ButtonCount> Down{};
    std::array<std::chrono::steady_clock::time_point, ButtonCount> NextRepeat{};

    // The buttons down on any pad now; each one newly down is a press.
    void Merge(std::chrono::steady_clock::time_point now, std::vector<ControllerPress>& presses)
    {
        std::array<bool, ButtonCount> down{};
        for (const auto& [id, pad] : Pads) {
            for (std::size_t i = 0; i < ButtonCount; ++i)
                down[i] = down[i] || pad.Down[i];
            if (pad.StickDirection)
                down[Index(*pad.StickDirection)] = true;
        }
        for (std::size_t i = 0; i < ButtonCount; ++i) {
            if (down[i] && !Down[i]) {
                presses.push_back({static_cast<ControllerButton>(i), false});
                NextRepeat[i] = now + RepeatDelay;
            }
        }
        Down = down;
    }
};

GameControllers::GameControllers() : m_state(std::make_unique<State>())
{
    // SDL would otherwise take SIGINT and SIGTERM for a quit event of its own: the editor
    // would no longer end on them.
    const Sdl& sdl = m_state->Functions;
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // No SDL window exists to have the focus; whether the editor's window has it is the
    // caller's to judge.
    sdl.SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl.InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        CannotRead(sdl.GetError());
}

GameControllers::~GameControllers()
{
    const Sdl& sdl = m_state->Functions;
    for (const auto& [id, pad] : m_state->Pads)
        sdl.GameControllerClose(pad.Controller);
    sdl.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GameControllers::Count() const
{
    return static_cast<int>(m_state->Pads.size());
}

std::vector<ControllerPress> GameControllers::Poll(std::chrono::steady_clock::time_point now)
{
    State& state = *m_state;
    const Sdl& sdl = state.Functions;
    std::vector<ControllerPress> presses;
    SDL_Event event;
    // A stick's axes come one by one: its direction is judged when they are all in, before the
    // next button or at the end.
    bool stickMoved = false;
    const auto judgeStick = [&] {
        if (!stickMoved)
            return;
        for (auto& [id, pad] : state.Pads)
            pad.StickDirection = StickDirection(pad);
        state.Merge(now, presses);
        stickMoved = false;
    };
    // The editor is SDL's only user: the joysticks' own events, which the controllers' repeat,
    // are dropped with the rest.
    while (sdl.PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERAXISMOTION) {
            if (const auto pad = state.Pads.find(event.caxis.which); pad != state.Pads.end()) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    pad->second.StickX = event.caxis.value;
                else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    pad->second.StickY = event.caxis.value;
                stickMoved = true;
            }
            continue;
        }
        if (event.type < SDL_CONTROLLERAXISMOTION || event.type > SDL_CONTROLLERDEVICEREMAPPED)
            continue;
        judgeStick();
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = sdl.GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id =
                    sdl.JoystickInstanceID(sdl.GameControllerGetJoystick(controller));
                if (state.Pads.contains(id))
                    sdl.GameControllerClose(controller);
                else
                    state.Pads[id].Controller = controller;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto pad = state.Pads.find(event.cdevice.which); pad != state.Pads.end()) {
                sdl.GameControllerClose(pad->second.Controller);
                state.Pads.erase(pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto pad = state.Pads.find(event.cbutton.which); pad != state.Pads.end()) {
                if (const auto button = ButtonOf(event.cbutton.button))
                    pad->second.Down[Index(*button)] = event.cbutton.state == SDL_PRESSED;
            }
            break;
        default:
            break;
        }
        state.Merge(now, presses);
    }
    judgeStick();
    for (std::size_t i = 0; i < ButtonCount; ++i) {
        const auto button = static_cast<ControllerButton>(i);
        if (!state.Down[i] || !Repeats(button) || now < state.NextRepeat[i])
            continue;
        presses.push_back({button, true});
        state.NextRepeat[i] += RepeatInterval;
        // One repeat a call at most: a late call does not release a burst.
        if (state.NextRepeat[i] <= now)
            state.NextRepeat[i] = now + RepeatInterval;
    }
    return presses;
}

} // namespace nb
