// The gamepad context over SDL's game-controller subsystem: buttons by position
// (A south, B east, X west, Y north) and the left stick's x into the InputState.
#pragma once
#include <SDL_events.h>

#include "game/input.h"

// Owns SDL's game-controller subsystem; closing it closes every open pad.
struct Gamepad {
    bool open = false;
    Gamepad() = default;
    Gamepad(Gamepad&& other) noexcept : open(other.open) { other.open = false; }
    Gamepad& operator=(Gamepad&&) = delete;
    ~Gamepad();
};

// Opens the context, or stops with the generic message and SDL's text.
Gamepad open_gamepad();
// Takes every pending joystick and game-controller event without waiting:
// opens pads as they are added and maps their buttons and left stick x.
void drain_gamepad(Gamepad& gamepad, InputState& input);
// One event's effect on the input; every kind but button down, button up and
// the left stick's x changes nothing.
void apply_gamepad_event(const SDL_Event& event, InputState& input);
