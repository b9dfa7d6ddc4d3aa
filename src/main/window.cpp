/*
 * Keeps a window's open flag and key table current from SDL's event queue. update_window first
 * ages the key table by the time since the previous update, then pumps once and drains pending
 * events by type range, which leaves joystick and game-controller events queued. Key events only
 * change `down`, so the held time and was_down describe `down` as it stood before this update's
 * events. open_window starts the video subsystem and the window together, and WindowClose ends
 * both together.
 */
#include "main/window.h"

#include <SDL.h>

#include "fail.h"

// Example with 16 ms between updates: a key that went down since the last refresh reads 0 here,
// 16000000 at the next refresh, and -1 at the first refresh after it is released.
void refresh_keys(KeyStates& keys, int64_t elapsed_ns) {
    for (std::size_t k = 0; k < keys.down.size(); ++k) {
        if (keys.down[k])
            keys.held_ns[k] = keys.was_down[k] ? keys.held_ns[k] + elapsed_ns : 0;
        else
            keys.held_ns[k] = -1;
        keys.was_down[k] = keys.down[k];
    }
}

void apply_window_key(KeyStates& keys, const SDL_KeyboardEvent& event) {
    const auto k = std::size_t(event.keysym.scancode);
    // Scancodes at or past SDL_NUM_SCANCODES are dropped instead of indexing past the arrays.
    if (k < keys.down.size()) keys.down[k] = event.type == SDL_KEYDOWN;
}

// held_ns is 0 only at the refresh that first saw the key down, so this is true for one update per
// press, however long the key is held.
bool key_pressed(const KeyStates& keys, SDL_Scancode key) { return keys.held_ns[key] == 0; }

bool key_released(const KeyStates& keys, SDL_Scancode key) {
    return keys.was_down[key] && !keys.down[key];
}

void WindowClose::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
    // Pairs the SDL_InitSubSystem in open_window, so each window that was opened also releases its
    // hold on the video subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window open_window() {
    // Only drivers that show a window: without a display SDL would otherwise
    // fall back to its invisible offscreen driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,windows", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("Failed to open a window :(", SDL_GetError());
    SDL_Window* handle = SDL_CreateWindow("VELD", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          window_width, window_height, SDL_WINDOW_SHOWN);
    if (!handle) {
        // The error text is copied before SDL_QuitSubSystem runs, so the message reports the
        // window failure.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("Failed to open a window :(", error);
    }
    // last_update starts at the moment of opening, so the first refresh measures its elapsed time
    // from then.
    return Window{std::unique_ptr<SDL_Window, WindowClose>(handle),
                  true,
                  {},
                  std::chrono::steady_clock::now()};
}

namespace {

void apply_window_event(Window& window, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: window.open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) window.open = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: apply_window_key(window.keys, event.key); break;
        default: break;
    }
}

// Takes the pending events of one type range, in order, without waiting.
void take_events(Window& window, Uint32 first, Uint32 last) {
    // Batches of 64; the loop stops when a call returns 0, meaning nothing is left in the range,
    // or a negative value.
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, first, last)) > 0)
        for (int i = 0; i < n; ++i) apply_window_event(window, events[i]);
}

}  // namespace

void update_window(Window& window) {
    const auto now = std::chrono::steady_clock::now();
    refresh_keys(
        window.keys,
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - window.last_update).count());
    window.last_update = now;
    // SDL_PeepEvents does not pump by itself, so the queue is filled once here before both drains.
    SDL_PumpEvents();
    // Everything but the joystick and game-controller range, which the gamepad takes.
    take_events(window, SDL_FIRSTEVENT, SDL_JOYAXISMOTION - 1);
    take_events(window, SDL_FINGERDOWN, SDL_LASTEVENT);
}
