/*
 * Tests the keyboard path. refresh_keys advances the per-key state once per pass, apply_window_key
 * records the key events a pump delivered, and key_pressed, key_released and map_keyboard read the
 * result. The update helper keeps the game's order, refresh first and events after, so a key's
 * edges appear one or two passes after its events. Each test starts from a default KeyStates and a
 * fresh InputState.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "main/keyboard.h"

namespace {

using Key = std::pair<SDL_Scancode, bool>;  // scancode, down
constexpr bool down = true, up = false;

// The window update at the end of a pass: refresh the key state, then
// dispatch the events its pump found.
void update(KeyStates& keys, std::initializer_list<Key> events = {}) {
    // Refresh runs before dispatch, so this pump's events are folded in only at the next refresh;
    // the second argument is the same fixed value in every pass.
    refresh_keys(keys, 16'000'000);
    for (auto [scancode, is_down] : events) {
        SDL_KeyboardEvent e{};
        e.type = is_down ? SDL_KEYDOWN : SDL_KEYUP;
        e.keysym.scancode = scancode;
        apply_window_key(keys, e);
    }
}

// Pairs the two edge queries so that a whole pass can be compared in one EXPECT_EQ; the defaulted
// == compares both fields.
struct Report {
    bool pressed, released;
    bool operator==(const Report&) const = default;
};

Report z(const KeyStates& keys) {
    return {key_pressed(keys, SDL_SCANCODE_Z), key_released(keys, SDL_SCANCODE_Z)};
}

}  // namespace

TEST(KeyState, PressedTwoPassesAfterTheKeyDownReleasedInTheNext) {
    KeyStates keys;
    EXPECT_EQ(z(keys), (Report{false, false}));
    update(keys, {{SDL_SCANCODE_Z, down}});
    EXPECT_EQ(z(keys), (Report{false, false}));  // the next pass
    update(keys);
    EXPECT_EQ(z(keys), (Report{true, false}));  // the pass after: pressed
    update(keys);
    EXPECT_EQ(z(keys), (Report{false, false}));  // held on: pressed once only
    update(keys, {{SDL_SCANCODE_Z, up}});
    EXPECT_EQ(z(keys), (Report{false, true}));  // released in the very next pass
    update(keys);
    EXPECT_EQ(z(keys), (Report{false, false}));
}

TEST(KeyState, PressAndReleaseWithinOnePumpIsNeverSeen) {
    KeyStates keys;
    // Down and up inside one pump leave the key up by the next refresh, so neither edge is ever
    // reported.
    update(keys, {{SDL_SCANCODE_Z, down}, {SDL_SCANCODE_Z, up}});
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(z(keys), (Report{false, false}));
        update(keys);
    }
}

TEST(KeyState, PressInOnePumpReleaseInTheNextReportsBoth) {
    KeyStates keys;
    update(keys, {{SDL_SCANCODE_Z, down}});
    update(keys, {{SDL_SCANCODE_Z, up}});
    // The down reached the state one refresh before the up, so the pass after the up reports the
    // press and the release together.
    EXPECT_EQ(z(keys), (Report{true, true}));
    update(keys);
    EXPECT_EQ(z(keys), (Report{false, false}));
}

TEST(KeyboardMapping, KeysByPositionIntoTheirGameKeys) {
    const std::pair<SDL_Scancode, GameKey> table[] = {
        {SDL_SCANCODE_LEFT, GameKey::Left}, {SDL_SCANCODE_RIGHT, GameKey::Right},
        {SDL_SCANCODE_R, GameKey::Red},     {SDL_SCANCODE_G, GameKey::Green},
        {SDL_SCANCODE_B, GameKey::Blue},    {SDL_SCANCODE_Z, GameKey::Jump},
    };
    for (auto [scancode, key] : table) {
        KeyStates keys;
        InputState input;
        update(keys, {{scancode, down}});
        update(keys);
        // The mapping reads the state after two updates, the first pass in which the press edge
        // shows.
        map_keyboard(keys, input);
        for (std::size_t k = 0; k < game_key_count; ++k) {
            EXPECT_EQ(input.held[k], k == std::size_t(key)) << scancode;
            EXPECT_EQ(input.pressed[k], k == std::size_t(key)) << scancode;
        }
        update(keys, {{scancode, up}});
        map_keyboard(keys, input);
        EXPECT_FALSE(input.is_held(key));
        EXPECT_TRUE(input.is_pressed(key));  // the frame step clears it, not the mapping
    }

    // The keypad's 4 and 6 are other keys.
    KeyStates keys;
    InputState input;
    update(keys, {{SDL_SCANCODE_KP_4, down}, {SDL_SCANCODE_KP_6, down}});
    update(keys);
    map_keyboard(keys, input);
    // A value-initialised std::array is all false, so this checks that no game key is held.
    EXPECT_EQ(input.held, (std::array<bool, game_key_count>{}));
}

TEST(KeyboardMapping, PressAndReleaseInOnePassEndsReleasedButPressed) {
    KeyStates keys;
    InputState input;
    update(keys, {{SDL_SCANCODE_Z, down}});
    update(keys, {{SDL_SCANCODE_Z, up}});
    map_keyboard(keys, input);
    EXPECT_FALSE(input.is_held(GameKey::Jump));
    // Both edges show in the same pass, so the mapping marks Jump pressed while leaving it not
    // held.
    EXPECT_TRUE(input.is_pressed(GameKey::Jump));
}
