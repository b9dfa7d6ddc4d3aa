// Building the Game from the assets, and putting it back to the last checkpoint.
#include "game/game.h"

#include "game/background/background.h"

namespace {

// The files and place of one mask; mask_files lists them red, green, blue, king, which becomes the
// order of game.masks.
struct MaskFiles {
    const char* scene;
    const char* bag;
    const char* bag_active;
    const char* key_hint;
    const char* pad_hint;
    Vec2 position;
    uint32_t colour;
};

// clang-format off
constexpr MaskFiles mask_files[4] = {
    {"assets/sprites/red_mask_in_scene.png", "assets/sprites/red_mask_in_bag.png",
     "assets/sprites/red_mask_in_bag_activated.png", "assets/sprites/red-r.png",
     "assets/sprites/red-b.png", {2652, 2168}, colour_red},
    {"assets/sprites/green_mask_in_scene.png", "assets/sprites/green_mask_in_bag.png",
     "assets/sprites/green_mask_in_bag_activated.png", "assets/sprites/green-g.png",
     "assets/sprites/green-a.png", {2037, 1872}, colour_green},
    {"assets/sprites/blue_mask_in_scene.png", "assets/sprites/blue_mask_in_bag.png",
     "assets/sprites/blue_mask_in_bag_activated.png", "assets/sprites/blue-b.png",
     "assets/sprites/blue-x.png", {2503, 1872}, colour_blue},
    {"assets/sprites/king_mask_in_scene.png", "assets/sprites/king_mask_in_scene.png",
     "assets/sprites/king_mask_in_scene.png", "assets/sprites/red-r.png",
     "assets/sprites/red-b.png", {2618, 2112}, colour_king},
};
// clang-format on

Mask load_mask(const MaskFiles& files) {
    Mask mask;
    mask.scene = load_bitmap(files.scene);
    mask.bag = load_bitmap(files.bag);
    mask.bag_active = load_bitmap(files.bag_active);
    mask.key_hint = load_bitmap(files.key_hint);  // loaded, never drawn: still a required file
    mask.pad_hint = load_bitmap(files.pad_hint);
    mask.position = files.position;
    mask.colour = files.colour;
    return mask;
}

// `count` frames side by side in a sheet row, the first at (x, y).
Animation cut_animation(const Bitmap& sheet, uint64_t width, uint64_t height, int32_t x, int32_t y,
                        int32_t count, float frame_time) {
    std::vector<Offset> offsets;
    // Frame i's left edge is x + i * width, so eight 16-pixel frames from x = 0 start at 0, 16,
    // and so on up to 112.
    for (int32_t i = 0; i < count; ++i) offsets.push_back({x + i * int32_t(width), y});
    return Animation{slice_sprite_sheet(sheet, width, height, offsets), 0, 0, frame_time};
}

// Moves every scene mask of the colour into the bag.
void restore_to_bag(Game& game, uint32_t colour) {
    // Each mask of that colour is copied into the bag and leaves the scene; mask_files holds one
    // mask per colour.
    for (Mask& mask : game.masks) {
        if (mask.colour != colour) continue;
        game.bag.masks.push_back(clone_mask(mask));
        mask.in_scene = false;
    }
}

}  // namespace

// Each animation is one row of 16 by 16 frames: the numbers give the row's top, the frame count
// and seconds per frame, so run is eight frames at y = 16, each shown 1/24 s.
Player build_player(const Bitmap& sheet) {
    Player player;
    player.idle = cut_animation(sheet, 16, 16, 0, 0, 1, 1.0f / 24);
    player.run = cut_animation(sheet, 16, 16, 0, 16, 8, 1.0f / 24);
    player.air = cut_animation(sheet, 16, 16, 0, 80, 2, 0.25f);
    player.death = cut_animation(sheet, 16, 16, 0, 32, 1, 0.25f);
    player.victory = cut_animation(sheet, 16, 16, 0, 100, 6, 1.0f / 12);
    return player;
}

std::array<Animation, 4> build_enemy_animations(const Bitmap& sheet) {
    std::array<Animation, 4> rows;
    // Animation i is cut from the row at row_y[i], so the sheet's top row, at y = 0, becomes the
    // last animation.
    const int32_t row_y[4] = {8, 16, 24, 0};
    for (std::size_t i = 0; i < 4; ++i)
        rows[i] = cut_animation(sheet, 16, 8, 0, row_y[i], 8, 1.0f / 24);
    return rows;
}

Game create_game() {
    Game game;
    {
        // The tile sheet lives only in this block; only the tile set built from it is kept.
        const Bitmap tile_sheet = load_bitmap("assets/level_tiles_8x8.png");
        game.tile_set = build_tile_set(tile_sheet);
    }
    game.tile_map = load_tile_map("assets/level0.txt");
    game.bag.image = load_bitmap("assets/sprites/bag.png");  // like the key hints: never drawn
    for (const MaskFiles& files : mask_files) game.masks.push_back(load_mask(files));
    // Each sprite sheet is a temporary, used only while its animations are cut.
    game.player = build_player(load_bitmap("assets/sprite/spritesheet_animation.png"));
    game.enemy_animations = build_enemy_animations(load_bitmap("assets/sprite/enemy_sprite.png"));
    // send_sound and update_colour test game.audio before sending, so an empty result leaves the
    // game silent.
    game.audio = start_audio();
    game.font = build_font();
    game.backgrounds = load_backgrounds();
    // The same reset that later returns to a checkpoint sets up the first play.
    respawn_at_checkpoint(game);
    return game;
}

// First resets everything to the start state; then, only when a checkpoint exists, moves the
// player there, puts its masks back in the bag and makes its colour active. Enemies are rebuilt on
// every call.
void respawn_at_checkpoint(Game& game) {
    Player& player = game.player;
    player.position = player_start;
    player.on_ground = player.jumping = player.dead = player.won = false;
    game.enemies = create_enemies(game.enemy_animations);
    // The bag empties and every mask returns to the scene before restore_to_bag takes the
    // checkpoint's masks back out.
    game.bag.masks.clear();
    for (Mask& mask : game.masks) mask.in_scene = true;
    game.active_colour = colour_none;
    game.death_handled = false;
    game.death_timer = death_duration;
    game.win_timer = victory_duration;
    if (!game.checkpoint) return;

    const Checkpoint& checkpoint = *game.checkpoint;
    player.position = checkpoint.position;
    // The bag is refilled red, blue, green whatever the pickup order was, and that order sets the
    // HUD slots draw_bag uses.
    if (checkpoint.has_red) restore_to_bag(game, colour_red);
    if (checkpoint.has_blue) restore_to_bag(game, colour_blue);
    if (checkpoint.has_green) restore_to_bag(game, colour_green);
    game.active_colour = checkpoint.colour;
}

Mask clone_mask(const Mask& mask) { return mask; }

// A linear search; an empty bag gives false.
bool bag_holds(const Bag& bag, uint32_t colour) {
    for (const Mask& mask : bag.masks)
        if (mask.colour == colour) return true;
    return false;
}

// Nothing is sent when game.audio is empty.
void send_sound(Game& game, SoundKind sound, bool on) {
    if (game.audio) send_or_fail(game.audio->sound_sender, SoundCommand{sound, on});
}
