/*
 * Advances an animation by whole frame times, wrapping to frame 0 after the last.
 */
#include "game/sprite/animation.h"

void step_animation(Animation& animation, float dt) {
    animation.timer += dt;
    while (animation.timer > animation.frame_time) {
        animation.index = (animation.index + 1) % animation.frames.size();
        animation.timer -= animation.frame_time;
    }
}
