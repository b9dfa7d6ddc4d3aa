// A looping list of frames advanced by elapsed time.
#pragma once
#include <cstdint>
#include <vector>

#include "bitmap/bitmap.h"

struct Animation {
    std::vector<Bitmap> frames;  // never empty
    uint64_t index = 0;
    float timer = 0;
    float frame_time = 0;
};

void step_animation(Animation& animation, float dt);
