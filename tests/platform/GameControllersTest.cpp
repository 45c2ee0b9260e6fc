// The controllers as SDL reports them, driven by SDL's own virtual pads; the times are given to
// Poll, so no test waits for a repeat.
#include "platform/GameControllers.h"

#include "support/ScopedEnvironment.h"
#include "support/VirtualController.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;
using Presses = std::vector<ControllerPress>;
using test::VirtualController;
using namespace std::chrono_literals;

// Only the tests' own pads count: SDL hides every other from them, never one it made itself.
class GameControllersTest : public testing::Test
{
    test::ScopedEnvironmentVariable m_onlyVirtualPads{"SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT",
                                                      "0x0000/0x0000"};
};

constexpr ControllerPress Pressed(ControllerButton button)
{
    return {button, false};
}
constexpr ControllerPress Repeated(ControllerButton button)
{
    return {button, true};
}

TEST_F(GameControllersTest, OpensPadsAsTheyComeAndClosesThemAsTheyGo)
{
    const Clock::time_point now = Clock::now();
    GameControllers controllers;
    EXPECT_EQ(controllers.Poll(now), Presses{});
    EXPECT_EQ(controllers.Count(), 0);
    // A pad is read from the look after it was plugged in.
    std::optional<VirtualController> pad(std::in_place);
    EXPECT_EQ(controllers.Poll(now), Presses{});
    EXPECT_EQ(controllers.Count(), 1);
    pad->Press(ControllerButton::A);
    EXPECT_EQ(controllers.Poll(now), Presses{Pressed(ControllerButton::A)});

    // Pulled out while B is held: nothing stays held.
    pad->Hold(ControllerButton::B);
    pad.reset();
    EXPECT_EQ(controllers.Poll(now), Presses{Pressed(ControllerButton::B)});
    EXPECT_EQ(controllers.Count(), 0);
    EXPECT_EQ(controllers.Poll(now + 1s), Presses{});

    pad.emplace();
    controllers.Poll(now);
    pad->Press(ControllerButton::B);
    pad->Press(ControllerButton::Start);
    EXPECT_EQ(controllers.Poll(now),
              (Presses{Pressed(ControllerButton::B), Pressed(ControllerButton::Start)}));
    EXPECT_EQ(controllers.Count(), 1);
}

TEST_F(GameControllersTest, APadPluggedInBeforeTheStartIsOpened)
{
    VirtualController pad;
    GameControllers controllers;
    controllers.Poll(Clock::now());
    pad.Press(ControllerButton::Y);
    EXPECT_EQ(controllers.Poll(Clock::now()), Presses{Pressed(ControllerButton::Y)});
    EXPECT_EQ(controllers.Count(), 1);
}

TEST_F(GameControllersTest, EachButtonIsItsOwn)
{
    GameControllers controllers;
    VirtualController pad;
    controllers.Poll(Clock::now());
    const ControllerButton all[] = {ControllerButton::Up,
                                    ControllerButton::Down,
                                    ControllerButton::Left,
                                    ControllerButton::Right,
                                    ControllerButton::A,
                                    ControllerButton::B,
                                    ControllerButton::X,
                                    ControllerButton::Y,
                                    ControllerButton::LeftShoulder,
                                    ControllerButton::RightShoulder,
                                    ControllerButton::Back,
                                    ControllerButton::Start};
    for (const ControllerButton button : all) {
        pad.Press(button);
        EXPECT_EQ(controllers.Poll(Clock::now()), Presses{Pressed(button)})
            << static_cast<int>(button);
    }
}

struct Tilt
{
    int x;
    int y;
    std::optional<ControllerButton> direction;
};

class StickTest : public GameControllersTest, public testing::WithParamInterface<Tilt>
{
};

TEST_P(StickTest, TheLeftStickPastItsDeadZoneIsTheDpad)
{
    GameControllers controllers;
    VirtualController pad;
    controllers.Poll(Clock::now());
    pad.Tilt(GetParam().x, GetParam().y);
    const Presses expected =
        GetParam().direction ? Presses{Pressed(*GetParam().direction)} : Presses{};
    EXPECT_EQ(controllers.Poll(Clock::now()), expected);
}

INSTANTIATE_TEST_SUITE_P(Tilts, StickTest,
                         testing::Values(Tilt{0, 0, std::nullopt}, Tilt{12000, -9000, std::nullopt},
                                         Tilt{-16000, 16000, std::nullopt},
                                         Tilt{20000, 0, ControllerButton::Right},
                                         Tilt{-32768, 4000, ControllerButton::Left},
                                         Tilt{3000, 32767, ControllerButton::Down},
                                         Tilt{0, -17000, ControllerButton::Up},
                                         // A diagonal is its longer axis.
                                         Tilt{20000, -25000, ControllerButton::Up},
                                         Tilt{-30000, 22000, ControllerButton::Left}));

TEST_F(GameControllersTest, ATiltIsLetGoWellInsideTheMarkThatPressesIt)
{
    const Clock::time_point now = Clock::now();
    GameControllers controllers;
    VirtualController pad;
    controllers.Poll(now);
    pad.Tilt(20000, 0);
    EXPECT_EQ(controllers.Poll(now), Presses{Pressed(ControllerButton::Right)});
    // Wavering just inside the mark: still held, as its repeat shows.
    pad.Tilt(14000, 3000);
    pad.Tilt(17000, 0);
    pad.Tilt(14000, 0);
    EXPECT_EQ(controllers.Poll(now + GameControllers::RepeatDelay),
              Presses{Repeated(ControllerButton::Right)});
    pad.Tilt(9000, 0);
    EXPECT_EQ(controllers.Poll(now + 1s), Presses{});
    pad.Tilt(20000, 0);
    EXPECT_EQ(controllers.Poll(now + 1s), Presses{Pressed(ControllerButton::Right)});
}

TEST_F(GameControllersTest, HeldDirectionsAndShouldersRepeatOtherButtonsDoNot)
{
    const Clock::time_point start = Clock::now();
    GameControllers controllers;
    VirtualController pad;
    controllers.Poll(start);
    pad.Hold(ControllerButton::Down);
    pad.Hold(ControllerButton::A);
    pad.Hold(ControllerButton::RightShoulder);
    EXPECT_EQ(controllers.Poll(start),
              (Presses{Pressed(ControllerButton::Down), Pressed(ControllerButton::A),
                       Pressed(ControllerButton::RightShoulder)}));
    const auto delay = GameControllers::RepeatDelay;
    const auto interval = GameControllers::RepeatInterval;
    EXPECT_EQ(controllers.Poll(start + delay - 1ms), Presses{});
    const Presses both{Repeated(ControllerButton::Down), Repeated(ControllerButton::RightShoulder)};
    EXPECT_EQ(controllers.Poll(start + delay), both);
    EXPECT_EQ(controllers.Poll(start + delay + interval / 2), Presses{});
    EXPECT_EQ(controllers.Poll(start + delay + interval), both);
    // A late look gives one repeat, not the ones it missed.
    EXPECT_EQ(controllers.Poll(start + delay + 20 * interval), both);
    EXPECT_EQ(controllers.Poll(start + delay + 20 * interval), Presses{});
    pad.Release(ControllerButton::Down);
    pad.Release(ControllerButton::RightShoulder);
    EXPECT_EQ(controllers.Poll(start + 1h), Presses{});
}

TEST_F(GameControllersTest, TwoPadsAreOneSetOfButtons)
{
    const Clock::time_point now = Clock::now();
    GameControllers controllers;
    VirtualController first;
    VirtualController second;
    controllers.Poll(now);
    EXPECT_EQ(controllers.Count(), 2);
    first.Hold(ControllerButton::Left);
    second.Hold(ControllerButton::Left);
    EXPECT_EQ(controllers.Poll(now), Presses{Pressed(ControllerButton::Left)});
    first.Release(ControllerButton::Left);
    second.Press(ControllerButton::A);
    EXPECT_EQ(controllers.Poll(now + GameControllers::RepeatDelay),
              (Presses{Pressed(ControllerButton::A), Repeated(ControllerButton::Left)}));
    second.Release(ControllerButton::Left);
    first.Press(ControllerButton::Left);
    EXPECT_EQ(controllers.Poll(now + 1s), Presses{Pressed(ControllerButton::Left)});
}

// Steam starts a program with hints that hide the pads it maps and show its own virtual one
// (SDL hides no virtual pad of its own making, so only the one shown is tried here).
TEST_F(GameControllersTest, SteamInputsVirtualPadIsTakenUnderSteamsHints)
{
    const test::ScopedEnvironmentVariable ignored("SDL_GAMECONTROLLER_IGNORE_DEVICES",
                                                  "0x28de/0x1205");
    const test::ScopedEnvironmentVariable allowed("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD",
                                                  "1");
    GameControllers controllers;
    VirtualController steamInput(0x28de, 0x11ff);
    controllers.Poll(Clock::now());
    steamInput.Press(ControllerButton::A);
    EXPECT_EQ(controllers.Poll(Clock::now()), Presses{Pressed(ControllerButton::A)});
    EXPECT_EQ(controllers.Count(), 1);
}

} // namespace
} // namespace nb
