/*
 * Turns SDL game-controller events into the game's InputState. open_gamepad starts the subsystem.
 * drain_gamepad pulls the pending controller events on each pass and opens pads as they arrive.
 * apply_gamepad_event sets held and pressed flags through the game_key table and scales the left
 * stick's x. The Gamepad's open flag means only the object that started the subsystem stops it.
 */
#include "main/gamepad.h"

#include <SDL.h>

#include <optional>

#include "fail.h"

Gamepad::~Gamepad() {
    // SDL counts subsystem starts, so each successful open is paired with one quit here; a
    // moved-from Gamepad has open false and quits nothing.
    if (open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepad open_gamepad() {
    // Above the environment's SDL_GAMECONTROLLER_USE_BUTTON_LABELS too.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0", SDL_HINT_OVERRIDE);
    // The hint is set before the subsystem starts, so pads opened afterwards use the positional
    // mapping.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) fail_unexpected(SDL_GetError());
    Gamepad gamepad;
    gamepad.open = true;
    return gamepad;
}

namespace {

std::optional<GameKey> game_key(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GameKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GameKey::Right;
        case SDL_CONTROLLER_BUTTON_B: return GameKey::Red;
        case SDL_CONTROLLER_BUTTON_A: return GameKey::Green;
        case SDL_CONTROLLER_BUTTON_X: return GameKey::Blue;
        case SDL_CONTROLLER_BUTTON_Y: return GameKey::Jump;
        default: return std::nullopt;
    }
}

}  // namespace

void apply_gamepad_event(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto key = game_key(event.cbutton.button)) {
                input.held[std::size_t(*key)] = true;
                // pressed is only ever set in this file, never cleared.
                input.pressed[std::size_t(*key)] = true;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = game_key(event.cbutton.button)) input.held[std::size_t(*key)] = false;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const float v = event.caxis.value;
                // Dividing by 32768 below zero and by 32767 above maps the full range onto -1..1:
                // -32768 gives -1.0, 32767 gives 1.0 and 0 gives 0.
                input.stick = v < 0 ? v / 32768.0f : v / 32767.0f;
            }
            break;
        default: break;
    }
}

void drain_gamepad(Gamepad&, InputState& input) {
    SDL_Event events[64];
    int n;
    // The joystick and game-controller range; the window takes everything else.
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1)) >
           0)
        for (int i = 0; i < n; ++i) {
            // The added event's which is a device index, as SDL_GameControllerOpen takes; the
            // event still goes on to apply_gamepad_event, where it changes nothing.
            if (events[i].type == SDL_CONTROLLERDEVICEADDED)
                SDL_GameControllerOpen(events[i].cdevice.which);
            apply_gamepad_event(events[i], input);
        }
}
