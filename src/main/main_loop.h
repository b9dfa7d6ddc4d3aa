// One pass of the main loop, for the program and for the presentation check.
#pragma once
#include <cstdint>

#include "bitmap/bitmap.h"
#include "game/input.h"
#include "main/gamepad.h"
#include "main/keyboard.h"
#include "main/presenter.h"
#include "main/window.h"

// The gamepad's and then the keyboard's keys into input; then draw(Bitmap&)
// fills the slot's frame, which is presented; then the window's events. The
// next pass takes the other slot. False, with nothing drawn, on Escape.
template <class Draw>
bool main_loop_pass(Window& window, Presenter& presenter, Gamepad& gamepad, InputState& input,
                    uint32_t& slot, Draw draw) {
    drain_gamepad(gamepad, input);
    if (key_pressed(window.keys, SDL_SCANCODE_ESCAPE)) return false;
    map_keyboard(window.keys, input);

    Frame frame = begin_frame(presenter, slot);
    draw(frame.bitmap);
    end_frame(presenter, slot, frame.image_index);
    update_window(window);
    slot ^= 1;
    return true;
}
