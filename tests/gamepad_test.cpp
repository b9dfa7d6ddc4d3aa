/*
 * Checks the gamepad side of input. apply_gamepad_event turns single SDL controller events into
 * held and pressed flags and a stick value on an InputState. A Gamepad context from open_gamepad,
 * drained after SDL's pump, opens pads as they appear and feeds their events through that same
 * mapping. The event tests build SDL_Event values by hand and need no device. The context tests
 * attach an SDL virtual joystick, so SDL's joystick and controller support must work inside the
 * test process.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "main/gamepad.h"

namespace {

// Zero-initialises the whole union, so only the type and button fields carry meaning and every
// other field, such as the controller instance, reads as zero.
SDL_Event button(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = Uint8(b);
    return e;
}

// Builds an axis motion event the same way; value is the raw signed 16-bit reading, from -32768 to
// 32767.
SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(a);
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(GamepadEvents, ButtonsByPositionIntoTheirGameKeys) {
    const std::pair<SDL_GameControllerButton, GameKey> table[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right},
        {SDL_CONTROLLER_BUTTON_B, GameKey::Red},
        {SDL_CONTROLLER_BUTTON_A, GameKey::Green},
        {SDL_CONTROLLER_BUTTON_X, GameKey::Blue},
        {SDL_CONTROLLER_BUTTON_Y, GameKey::Jump},
    };
    // Each button gets a fresh InputState, so a key left set by an earlier row cannot satisfy the
    // exact one-key check below.
    for (auto [b, key] : table) {
        InputState input;
        apply_gamepad_event(button(SDL_CONTROLLERBUTTONDOWN, b), input);
        for (std::size_t k = 0; k < game_key_count; ++k) {
            // A down event must set held and pressed for its own key and leave every other key
            // false; streaming b names the failing button.
            EXPECT_EQ(input.held[k], k == std::size_t(key)) << b;
            EXPECT_EQ(input.pressed[k], k == std::size_t(key)) << b;
        }
        apply_gamepad_event(button(SDL_CONTROLLERBUTTONUP, b), input);
        EXPECT_FALSE(input.is_held(key));
        // The up event clears held but leaves pressed set, so clearing pressed falls to the frame
        // step and not to the mapping.
        EXPECT_TRUE(input.is_pressed(key));
    }
}

TEST(GamepadEvents, ReleaseWithoutPressClearsHeldAndPressSetsAgain) {
    InputState input;
    input.held[std::size_t(GameKey::Jump)] = true;  // say, from the keyboard
    apply_gamepad_event(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), input);
    // An up event only writes false to held and never sets pressed, whatever held was before it.
    EXPECT_FALSE(input.is_held(GameKey::Jump));
    EXPECT_FALSE(input.is_pressed(GameKey::Jump));

    input.held[std::size_t(GameKey::Jump)] = true;
    // held is already true here, yet the down event still marks Jump as pressed.
    apply_gamepad_event(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), input);
    EXPECT_TRUE(input.is_pressed(GameKey::Jump));  // no earlier state is consulted
}

TEST(GamepadEvents, StickKeepsTheLeftXAndNothingElseChangesTheInput) {
    InputState input;
    struct Case {
        Sint16 value;
        float stick;
    };
    // Positive readings divide by 32767 and negative ones by 32768, so both ends reach exactly ±1:
    // 16384 gives 16384/32767, just over 0.5, while -16384 gives exactly -0.5.
    for (Case c : {Case{-32768, -1.0f}, Case{32767, 1.0f}, Case{0, 0.0f},
                   Case{16384, 16384 / 32767.0f}, Case{-16384, -0.5f}}) {
        apply_gamepad_event(axis(SDL_CONTROLLER_AXIS_LEFTX, c.value), input);
        // EXPECT_EQ compares floats exactly, so the conversion must produce these exact quotients.
        EXPECT_EQ(input.stick, c.stick) << c.value;
    }
    // Leaves a non-zero stick, so any ignored event that wrote zero to it would show.
    apply_gamepad_event(axis(SDL_CONTROLLER_AXIS_LEFTX, -8000), input);
    const InputState before = input;

    std::vector<SDL_Event> others = {
        axis(SDL_CONTROLLER_AXIS_LEFTY, 30000),
        axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000),
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000),
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
    };
    // These types carry no payload at all: device add and remove, raw joystick, touchpad and
    // keyboard events must all leave the input untouched.
    for (Uint32 type : {SDL_CONTROLLERDEVICEREMOVED, SDL_CONTROLLERDEVICEADDED, SDL_JOYBUTTONDOWN,
                        SDL_JOYAXISMOTION, SDL_CONTROLLERTOUCHPADDOWN, SDL_KEYDOWN}) {
        SDL_Event e{};
        e.type = type;
        others.push_back(e);
    }
    for (const SDL_Event& e : others) apply_gamepad_event(e, input);
    EXPECT_EQ(input.stick, before.stick);
    EXPECT_EQ(input.held, before.held);
    EXPECT_EQ(input.pressed, before.pressed);
}

// A virtual pad through the real context: SDL's pump (the window's update in
// the game) delivers its events, the drain opens it and maps them.
TEST(GamepadContext, VirtualPadReachesTheInput) {
    // The context is opened before the pad is attached; the pad's arrival then reaches it through
    // the pump and the drain below.
    Gamepad gamepad = open_gamepad();
    // A virtual game controller with every standard axis and button and no hats; a negative index
    // means SDL could not attach it, and the test stops with SDL's error.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    InputState input;
    SDL_PumpEvents();
    drain_gamepad(gamepad, input);  // opens the added pad
    // SDL returns a joystick by instance ID only if it has been opened, so a non-null result shows
    // that the drain opened the pad.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr) << "the context did not open the added pad";

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
    // The virtual pad's new state becomes controller events only at the next pump.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_PumpEvents();
    drain_gamepad(gamepad, input);
    EXPECT_TRUE(input.is_held(GameKey::Jump));
    EXPECT_TRUE(input.is_pressed(GameKey::Jump));
    EXPECT_EQ(input.stick, -1.0f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 0);
    // Y goes up and A goes down in one pump, so held must move from Jump to Green within a single
    // drain.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_PumpEvents();
    drain_gamepad(gamepad, input);
    EXPECT_FALSE(input.is_held(GameKey::Jump));
    EXPECT_TRUE(input.is_held(GameKey::Green));

    // The drain took only its own events: a key event stays for the window.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_PushEvent(&key);
    drain_gamepad(gamepad, input);
    // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts matching queued events without
    // removing them, so 1 means the key event is still queued.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    // Empties the queue and removes the virtual pad, so later tests start with no stray events or
    // devices.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_JoystickDetachVirtual(index);
}

// SDL maps Nintendo-style pads by their labels (A east, B south) when its
// hint says so, and the environment can say so: the context holds it at
// positions whatever the environment asks.
TEST(GamepadContext, ButtonsByPositionWhateverTheEnvironment) {
    setenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "1", 1);
    Gamepad gamepad = open_gamepad();
    // SDL_TRUE is what this returns when the hint is unset, so false can only come from the
    // context setting it over the environment's value.
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE));
    // Removes the variable so it cannot reach tests that run later in the same process.
    unsetenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS");
}
