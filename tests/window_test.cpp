#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "main/keyboard.h"
#include "main/window.h"

namespace {

void push_key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
}

// The real window on SDL's offscreen driver: events pushed into SDL's queue
// reach the key state through update_window, one pass at a time.
struct WindowTest : ::testing::Test {
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

}  // namespace

TEST_F(WindowTest, KeysReachTheInputStateWithTheirTiming) {
    Window window = open_window();
    InputState input;
    auto pass = [&] {
        map_keyboard(window.keys, input);
        update_window(window);
    };
    push_key(SDL_KEYDOWN, SDL_SCANCODE_Z);
    pass();  // its pump dispatches the key-down
    pass();
    EXPECT_FALSE(input.is_pressed(GameKey::Jump));
    pass();  // two passes after the key-down message
    EXPECT_TRUE(input.is_pressed(GameKey::Jump));
    EXPECT_TRUE(input.is_held(GameKey::Jump));
    input.pressed = {};
    push_key(SDL_KEYUP, SDL_SCANCODE_Z);
    pass();
    pass();  // the very next pass
    EXPECT_FALSE(input.is_held(GameKey::Jump));
    EXPECT_FALSE(input.is_pressed(GameKey::Jump));

    // Down and up within one pump: never seen.
    push_key(SDL_KEYDOWN, SDL_SCANCODE_R);
    push_key(SDL_KEYUP, SDL_SCANCODE_R);
    for (int i = 0; i < 3; ++i) pass();
    EXPECT_FALSE(input.is_pressed(GameKey::Red));
    EXPECT_TRUE(window.open);
}

TEST_F(WindowTest, CloseRequestEndsItAndGamepadEventsStayQueued) {
    Window window = open_window();
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    SDL_PushEvent(&pad);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    update_window(window);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERBUTTONDOWN,
                             SDL_CONTROLLERBUTTONDOWN),
              1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
