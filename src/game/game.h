// The whole game state, its construction, respawn and the frame step.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/audio.h"
#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "game/input.h"
#include "game/sprite/animation.h"
#include "game/sprite/enemy.h"
#include "game/tilemap/tilemap.h"
#include "game/vec2.h"

inline constexpr uint32_t colour_none = 0xFF000000;
inline constexpr uint32_t colour_red = 0xFFFF0000;
inline constexpr uint32_t colour_green = 0xFF00FF00;
inline constexpr uint32_t colour_blue = 0xFF0000FF;
inline constexpr uint32_t colour_king = 0xFFFFFF00;

inline constexpr Vec2 player_start{2200, 2110};
inline constexpr float death_duration = 1.5f;    // seconds of the death animation
inline constexpr float victory_duration = 2.5f;  // seconds of the victory animation

struct Player {
    Animation idle, run, air, death, victory;
    Vec2 position = player_start;  // top-left corner of the 16 x 16 frame
    Vec2 velocity;
    Vec2 hit_min{3, 5};
    Vec2 hit_max{12, 15};
    bool on_ground = false;
    bool jumping = false;
    bool dead = false;
    bool won = false;
};

struct Mask {
    Bitmap scene, bag, bag_active, key_hint, pad_hint;
    Vec2 position;
    Vec2 hit_min{0, 0};
    Vec2 hit_max{16, 16};
    uint32_t colour = 0;
    bool in_scene = true;
};

struct Bag {
    Bitmap image;
    std::vector<Mask> masks;
    Vec2 hud_position{0, 180};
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
    Vec2 camera{2000, 2000};
    Vec2 draw_camera{2000, 2000};
    Vec2 death_position;
    float death_timer = death_duration;
    float win_timer = victory_duration;
    uint32_t active_colour = colour_none;
    std::array<float, 3> colour_filter{};
    bool walking = false;
    bool was_walking = false;
    bool death_handled = false;
};

// Reads every asset under assets/, starts the audio output and respawns.
Game create_game();
void respawn_at_checkpoint(Game& game);
Mask clone_mask(const Mask& mask);
// A mask of that colour is in the bag.
bool bag_holds(const Bag& bag, uint32_t colour);
// Sends only while the audio is there.
void send_sound(Game& game, SoundKind sound, bool on);

// The pieces create_game builds from the loaded sheets; a default Game holds
// every other initial value, so a Game can be put together without files.
Player build_player(const Bitmap& player_sheet);
std::array<Animation, 4> build_enemy_animations(const Bitmap& enemy_sheet);

void update_frame(Game& game, float dt, Bitmap& frame);
uint32_t recolour_variant(uint32_t colour);
bool boxes_overlap(Vec2 a_min, Vec2 a_max, Vec2 b_min, Vec2 b_max);
