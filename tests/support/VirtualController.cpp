#include "support/VirtualController.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace nb::test {
namespace {

SDL_GameControllerButton SdlButton(ControllerButton button)
{
    switch (button) {
    case ControllerButton::Up:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case ControllerButton::Down:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case ControllerButton::Left:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case ControllerButton::Right:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case ControllerButton::A:
        return SDL_CONTROLLER_BUTTON_A;
    case ControllerButton::B:
        return SDL_CONTROLLER_BUTTON_B;
    case ControllerButton::X:
        return SDL_CONTROLLER_BUTTON_X;
    case ControllerButton::Y:
        return SDL_CONTROLLER_BUTTON_Y;
    case ControllerButton::LeftShoulder:
        return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case ControllerButton::RightShoulder:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case ControllerButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
    case ControllerButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

} // namespace

VirtualController::VirtualController(std::uint16_t vendor, std::uint16_t product)
{
    // Held while the pad exists, so that it outlives an editor's own start and end of SDL.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        throw std::runtime_error(SDL_GetError());
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.vendor_id = vendor;
    description.product_id = product;
    description.name = "Test pad";
    m_device = SDL_JoystickAttachVirtualEx(&description);
    if (m_device < 0)
        throw std::runtime_error(SDL_GetError());
    m_joystick = SDL_JoystickOpen(m_device);
    if (m_joystick == nullptr)
        throw std::runtime_error(SDL_GetError());
}

VirtualController::~VirtualController()
{
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualController::Unplug()
{
    if (m_joystick == nullptr)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
    }
}

// SDL takes a virtual pad's state at its next update, so each change is made one.
void VirtualController::Set(ControllerButton button, bool down)
{
    ASSERT_NE(m_joystick, nullptr) << "the pad is unplugged";
    ASSERT_EQ(SDL_JoystickSetVirtualButton(m_joystick, SdlButton(button), down ? 1 : 0), 0)
        << SDL_GetError();
    SDL_JoystickUpdate();
}

void VirtualController::Press(ControllerButton button)
{
    Set(button, true);
    Set(button, false);
}

void VirtualController::Hold(ControllerButton button)
{
    Set(button, true);
}

void VirtualController::Release(ControllerButton button)
{
    Set(button, false);
}

void VirtualController::Tilt(int x, int y)
{
    ASSERT_NE(m_joystick, nullptr) << "the pad is unplugged";
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    SDL_JoystickUpdate();
}

} // namespace nb::test
