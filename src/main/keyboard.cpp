/*
 * Feeds six keys into the InputState on each pass, through the fixed key_map, from the window's
 * KeyStates.
 */
#include "main/keyboard.h"

#include <utility>

namespace {

constexpr std::pair<SDL_Scancode, GameKey> key_map[] = {
    {SDL_SCANCODE_LEFT, GameKey::Left}, {SDL_SCANCODE_RIGHT, GameKey::Right},
    {SDL_SCANCODE_Z, GameKey::Jump},    {SDL_SCANCODE_R, GameKey::Red},
    {SDL_SCANCODE_G, GameKey::Green},   {SDL_SCANCODE_B, GameKey::Blue},
};

}  // namespace

void map_keyboard(const KeyStates& keys, InputState& input) {
    for (auto [scancode, key] : key_map) {
        if (key_pressed(keys, scancode)) {
            input.held[std::size_t(key)] = true;
            input.pressed[std::size_t(key)] = true;
        }
        // This is checked after the press, so a key pressed and released in one pass ends up not
        // held but still pressed.
        if (key_released(keys, scancode)) input.held[std::size_t(key)] = false;
    }
}
