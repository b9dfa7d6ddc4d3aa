// The game's logical keys and the input state it reads each frame; the main
// loop writes it from the keyboard and the gamepad.
#pragma once
#include <array>
#include <cstddef>

enum class GameKey : std::size_t { Left, Right, Red, Green, Blue, Jump };
inline constexpr std::size_t game_key_count = 6;

struct InputState {
    float stick = 0;  // gamepad left stick x as last delivered
    std::array<bool, game_key_count> held{};
    std::array<bool, game_key_count> pressed{};

    bool is_held(GameKey k) const { return held[std::size_t(k)]; }
    bool is_pressed(GameKey k) const { return pressed[std::size_t(k)]; }
};
