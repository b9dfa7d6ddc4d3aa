// The whole game state, its construction, respawn and the frame step.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/audio.h"
#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "game/sprite/animation.h"
#include "game/sprite/enemy.h"
#include "game/tilemap/tilemap.h"
#include "game/vec2.h"
#include "main/input.h"

inline constexpr uint32_t colour_none = 0xFF000000;
inline constexpr uint32_t colour_red = 0xFFFF0000;
inline constexpr uint32_t colour_green = 0xFF00FF00;
inline constexpr uint32_t colour_blue = 0xFF0000FF;
inline constexpr uint32_t colour_king = 0xFFFFFF00;

struct Player {
    Animation idle, run, air, death, victory;
    Vec2 position;
    Vec2 velocity;
    Vec2 hit_min;
    Vec2 hit_max;
    bool on_ground = false;
    bool jumping = false;
    bool dead = false;
    bool won = false;
};

struct Mask {
    Bitmap scene, bag, bag_active, key_hint, pad_hint;
    Vec2 position;
    Vec2 hit_min;
    Vec2 hit_max;
    uint32_t colour = 0;
    bool in_scene = false;
};

struct Bag {
    Bitmap image;
    std::vector<Mask> masks;
    Vec2 hud_position;
    int32_t slot_step = 16;
};

struct Checkpoint {
    Vec2 position;
    uint32_t colour = 0;
    bool has_red = false, has_green = false, has_blue = false;
};

struct Game {
    std::optional<AudioLink> audio;
    TileSet tile_set;
    TileMap tile_map;
    std::vector<Bitmap> backgrounds;
    std::vector<Mask> masks;  // red, green, blue, king
    std::vector<Enemy> enemies;
    std::array<Animation, 4> enemy_animations;  // sheet rows y = 8, 16, 24, 0
    Player player;
    Bag bag;
    Font font;
    InputState input;
    std::optional<Checkpoint> checkpoint;
    Vec2 camera;
    Vec2 draw_camera;
    Vec2 death_position;
    float death_timer = 1.5f;
    float win_timer = 2.5f;
    uint32_t active_colour = colour_none;
    std::array<float, 3> colour_filter{};
    bool walking = false;
    bool was_walking = false;
    bool death_handled = false;
};

Game create_game();
void respawn_at_checkpoint(Game& game);
Mask clone_mask(const Mask& mask);

void update_frame(Game& game, float dt, Bitmap& frame);
uint32_t recolour_variant(uint32_t colour);
bool boxes_overlap(Vec2 a_min, Vec2 a_max, Vec2 b_min, Vec2 b_max);
