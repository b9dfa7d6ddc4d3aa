// The patrolling enemy: walks its row, turns at solid tiles, kills in green light.
#include "game/sprite/enemy.h"

#include "convert.h"
#include "fail.h"
#include "game/game.h"

namespace {

constexpr float enemy_speed = 50;                   // pixels per second
// Example: an enemy with colour 0x0000FF00 does not equal this value, so it only counts in a light
// that shares its green bits.
constexpr uint32_t colour_uncoloured = 0x00FFFFFF;  // an enemy that exists in every light

}  // namespace

// Builds the level's single enemy. It gets a copy of the second animation, so it steps its own
// frames. Its colour has only the green bits of colour_green, so green gate tiles block it and it
// harms the player only under a light that has green.
std::vector<Enemy> create_enemies(const std::array<Animation, 4>& enemy_animations) {
    Enemy enemy;
    enemy.animation = enemy_animations[1];  // the sheet row at y = 16
    enemy.position = {2263, 2176};
    enemy.probe_min = {0, 0};
    enemy.probe_max = {7, 7};
    enemy.hit_min = {1, 1};
    enemy.hit_max = {6, 6};
    enemy.colour = 0x0000FF00;
    enemy.facing_left = true;
    std::vector<Enemy> enemies;
    enemies.push_back(std::move(enemy));
    return enemies;
}

// The probe is the leading edge of the probe box at the next step's x, checked at the box's top
// and bottom rows. A solid tile at either probe turns the enemy round and it does not move that
// frame. The enemy's own colour is the light for this query. Example: facing left at x 2263 with
// dt 1/60, the step is about -0.83, so it probes x 2262.17, which is column 282 of the 8-pixel
// tiles.
void update_enemy(Enemy& enemy, float dt, const TileMap& tile_map, const TileSet& tile_set) {
    const float step = enemy.facing_left ? -enemy_speed * dt : enemy_speed * dt;
    const float edge = enemy.facing_left ? enemy.probe_min.x : enemy.probe_max.x;
    const float px = (edge + step) + enemy.position.x;
    const uint32_t top = tile_flags_at(tile_map, px, enemy.position.y + enemy.probe_min.y,
                                       tile_set.flags, tile_set.colours, enemy.colour);
    const uint32_t bottom = tile_flags_at(tile_map, px, enemy.position.y + enemy.probe_max.y,
                                          tile_set.flags, tile_set.colours, enemy.colour);
    if ((top | bottom) & tile_solid)
        enemy.facing_left = !enemy.facing_left;
    else
        enemy.position.x = enemy.position.x + step;
    step_animation(enemy.animation, dt);
}

// Moves each enemy, checks it against the player, then draws it straight into frame.
void update_enemies(Game& game, float dt, Bitmap& frame, uint32_t tint, int32_t map_x,
                    int32_t map_y) {
    Player& player = game.player;
    for (Enemy& enemy : game.enemies) {
        update_enemy(enemy, dt, game.tile_map, game.tile_set);

        // An uncoloured enemy always counts. Any other enemy needs an RGB bit in common with the
        // active colour, with alpha masked off. Under colour_none (0xFF000000) no RGB bits are
        // shared, so the green enemy cannot kill.
        const bool counts = enemy.colour == colour_uncoloured ||
                            (enemy.colour & game.active_colour & 0x00FFFFFF) != 0;
        if (counts &&
            boxes_overlap(player.position + player.hit_min, player.position + player.hit_max,
                          enemy.position + enemy.hit_min, enemy.position + enemy.hit_max))
            player.dead = true;

        // The sprite is mirrored when the enemy faces left. Lighting is asked for only for
        // coloured enemies, and the low five bits of the tint are cleared before drawing.
        const Bitmap& image = at(enemy.animation.frames, enemy.animation.index);
        draw_scaled_lit_at(image, frame, trunc_sat<int32_t>(enemy.position.x - game.draw_camera.x),
                           trunc_sat<int32_t>(enemy.position.y - game.draw_camera.y),
                           enemy.facing_left ? -1.0f : 1.0f, 1.0f,
                           enemy.colour != colour_uncoloured, enemy.colour, tint & 0x00FFFFE0,
                           game.tile_set.glow_small, game.tile_set.glow_large, map_x, map_y);
    }
}
