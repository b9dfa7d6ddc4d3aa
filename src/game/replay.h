// A recorded input played through the game, frame by frame.
#pragma once
#include <span>

#include "bitmap/bitmap.h"
#include "game/game.h"
#include "game/input_script.h"

// A script's frames last 1/60 s each.
inline constexpr float replay_frame_time = 1.0f / 60;

struct ReplayStep {
    const InputStretch& stretch;
    int frame_in_stretch;  // from 0
    long frame;            // frames played, this one included
};

// Sets each frame's keys and steps the game into frame, then calls
// after(const ReplayStep&); a false from it ends the replay there. Returns the
// number of frames played.
template <class AfterFrame>
long replay(Game& game, std::span<const InputStretch> script, Bitmap& frame, AfterFrame after) {
    long played = 0;
    for (const InputStretch& stretch : script)
        for (int f = 0; f < stretch.frames; ++f) {
            apply_keys(game.input, stretch.held);
            update_frame(game, replay_frame_time, frame);
            if (!after(ReplayStep{stretch, f, ++played})) return played;
        }
    return played;
}
