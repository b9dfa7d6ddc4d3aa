// The game window over SDL2: open state, per-key state by scancode, and the
// update that refreshes the key state and then pumps the window's events.
#pragma once
#include <SDL_events.h>
#include <SDL_scancode.h>
#include <SDL_video.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

inline constexpr int window_width = 1920;
inline constexpr int window_height = 1080;

// Per key: down now (changed only by key events), down at the previous update,
// and the time held in nanoseconds (0 when first seen down at an update, -1
// while up).
struct KeyStates {
    std::array<bool, SDL_NUM_SCANCODES> down{};
    std::array<bool, SDL_NUM_SCANCODES> was_down{};
    std::array<int64_t, SDL_NUM_SCANCODES> held_ns{};
    KeyStates() { held_ns.fill(-1); }
};

void refresh_keys(KeyStates& keys, int64_t elapsed_ns);
void apply_window_key(KeyStates& keys, const SDL_KeyboardEvent& event);
// Pressed without repeat: first seen down at the last update.
bool key_pressed(const KeyStates& keys, SDL_Scancode key);
// Down at the last update and up now.
bool key_released(const KeyStates& keys, SDL_Scancode key);

struct WindowClose {
    void operator()(SDL_Window* window) const;
};

struct Window {
    std::unique_ptr<SDL_Window, WindowClose> handle;
    bool open = true;
    KeyStates keys;
    std::chrono::steady_clock::time_point last_update;
};

// Opens the 1920 by 1080 "VELD" window, or stops with
// "Failed to open a window :(: " and SDL's text.
Window open_window();
// Refreshes the key state, then takes every pending window event without waiting.
void update_window(Window& window);
