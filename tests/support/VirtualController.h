#pragma once

#include "platform/GameControllers.h"

#include <cstdint>

struct _SDL_Joystick;

namespace nb::test {

// A game controller made by SDL itself (SDL_JoystickAttachVirtualEx with the game-controller
// type and the standard buttons and axes), which SDL opens as any pad: no device file, no
// display. It is plugged in while the object lives, or until Unplug.
class VirtualController
{
public:
    // vendor and product: the USB ids SDL reads it by (0: none).
    explicit VirtualController(std::uint16_t vendor = 0, std::uint16_t product = 0);
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // A press and release, each seen by SDL in turn.
    void Press(ControllerButton button);
    void Hold(ControllerButton button);
    void Release(ControllerButton button);
    // The left stick at x, y (-32768 to 32767 each; 0, 0 at rest).
    void Tilt(int x, int y);

    void Unplug();

private:
    void Set(ControllerButton button, bool down);

    int m_device = -1;
    _SDL_Joystick* m_joystick = nullptr;
};

} // namespace nb::test
