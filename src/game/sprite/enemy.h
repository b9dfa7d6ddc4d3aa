// The patrolling enemy.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/sprite/animation.h"
#include "game/tilemap/tilemap.h"
#include "game/vec2.h"

// Only declared here, because update_enemies takes the whole game by reference.
struct Game;

// The probe box is used for wall checks and the hit box for the player overlap. Both are offsets
// from position. colour is the light this enemy sees gate tiles in.
struct Enemy {
    Animation animation;
    Vec2 position;
    Vec2 probe_min;
    Vec2 probe_max;
    Vec2 hit_min;
    Vec2 hit_max;
    uint32_t colour = 0;
    bool facing_left = false;
};

std::vector<Enemy> create_enemies(const std::array<Animation, 4>& enemy_animations);
void update_enemy(Enemy& enemy, float dt, const TileMap& tile_map, const TileSet& tile_set);
void update_enemies(Game& game, float dt, Bitmap& frame, uint32_t tint, int32_t map_x,
                    int32_t map_y);
