// The player's animations and its recoloured, mirrored sprite.
#include <cmath>

#include "convert.h"
#include "fail.h"
#include "game/game.h"
#include "game/player.h"

// run always steps, so its phase carries on behind the other animations. Landing resets air's
// timer but keeps its frame index. death and victory step only while their flag is set.
void step_player_animations(Player& player, float dt) {
    step_animation(player.run, dt);  // runs on in the background
    if (player.on_ground)
        player.air.timer = 0;
    else
        step_animation(player.air, dt);
    if (player.dead) step_animation(player.death, dt);
    if (player.won) step_animation(player.victory, dt);
}

// The animation is chosen in this order: victory, death, airborne, idle when the speed is under
// 0.001, else run. The sprite is mirrored only when vx is negative, so a standing player is drawn
// unmirrored.
void draw_player(const Player& player, Bitmap& frame, Vec2 draw_camera, uint32_t variant) {
    const float vx = player.velocity.x;
    const Animation& animation = player.won               ? player.victory
                                 : player.dead            ? player.death
                                 : !player.on_ground      ? player.air
                                 : std::fabs(vx) < 0.001f ? player.idle
                                                          : player.run;
    draw_scaled_variant(at(animation.frames, animation.index), frame,
                        trunc_sat<int32_t>(player.position.x - draw_camera.x),
                        trunc_sat<int32_t>(player.position.y - draw_camera.y),
                        vx < 0 ? -1.0f : 1.0f, 1.0f, variant);
}
