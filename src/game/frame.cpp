// One frame of the game: camera, colour and light, drawing, and the play,
// death or victory step.
#include <algorithm>
#include <cmath>

#include "convert.h"
#include "game/background/background.h"
#include "game/game.h"
#include "game/player.h"

namespace {

// The longest step one frame simulates; update_frame caps dt to it, so a long stall slows the game
// instead of moving it far in one jump.
constexpr float max_dt = 1.0f / 30;
constexpr float camera_rate = 4;           // per second, of the distance to the target
constexpr Vec2 camera_offset{-128, -136};  // puts the player's box centre at (128, 136)
constexpr Vec2 camera_lead{0.35f, 0.1f};   // seconds of velocity the camera looks ahead
constexpr float colour_rate = 5;           // per second, of the distance to the active colour
constexpr float death_kick = -300;

void move_camera(Game& game, float dt) {
    const Player& player = game.player;
    // Only the first dead frame still follows the live position: update_frame stores
    // death_position later in that same frame, after the camera has already moved.
    const bool first_dead_frame = player.dead && !game.death_handled;
    const Vec2 p = player.dead && !first_dead_frame ? game.death_position : player.position;
    // The centre of the player's hit box, shifted by camera_offset so that this centre lands at
    // (128, 136) on screen.
    Vec2 target = ((p + player.hit_max) + (p + player.hit_min)) * 0.5f + camera_offset;
    if (!player.dead) target = target + player.velocity * camera_lead;
    // An exponential approach: with dt = 1/60, k is about 0.067, so each frame closes that share
    // of the gap; the dt cap keeps k at most 4/30.
    const float k = camera_rate * dt;
    game.camera = k * target + (1 - k) * game.camera;
    // Drawing uses the rounded camera, so everything shown is placed on whole pixels in step.
    game.draw_camera = {std::round(game.camera.x), std::round(game.camera.y)};
}

// Smooths the colour filter towards the active colour, sends its levels and
// returns the tint: each level in the top three bits of its channel's byte.
uint32_t update_colour(Game& game, float dt) {
    const float u = colour_rate * dt;
    const float keep = 1 - u;
    uint32_t levels[3];
    for (int c = 0; c < 3; ++c) {
        // Channel c reads byte 2 - c of active_colour: red, then green, then blue.
        const float target = float((game.active_colour >> (16 - 8 * c)) & 0xFF) / 255;
        float& s = game.colour_filter[c];
        const float towards = u * target;
        const float stay = keep * s;
        s = towards + stay;
        // trunc_sat truncates, so a filter value of 0.9 gives level 7.
        levels[c] = trunc_sat<uint32_t>(8 * s);
    }
    if (game.audio)
        send_or_fail(game.audio->colour_sender,
                     ColourLevels{32 * levels[0], 32 * levels[1], 32 * levels[2]});
    // Each level goes in the top three bits of its byte: level 7 in red gives 7 << 21 = 0xE00000.
    return levels[0] << 21 | levels[1] << 13 | levels[2] << 5;
}

void draw_bag(Game& game, Bitmap& frame) {
    const Bag& bag = game.bag;
    const int32_t y = trunc_sat<int32_t>(bag.hud_position.y);
    for (std::size_t i = 0; i < bag.masks.size(); ++i) {
        const Mask& mask = bag.masks[i];
        // Slots start one slot_step right of hud_position, at index i + 1, and each pad hint sits
        // 12 pixels under its bag picture.
        const int32_t x = trunc_sat<int32_t>(bag.hud_position.x) + bag.slot_step * int32_t(i + 1);
        // The mask whose colour is active shows its activated picture.
        draw_unscaled(mask.colour == game.active_colour ? mask.bag_active : mask.bag, frame, x, y);
        draw_unscaled(mask.pad_hint, frame, x, y + 12);
    }
}

// Animates and draws the player without moving it; the win and death branches use it.
void show_player(Game& game, Bitmap& frame, float dt) {
    step_player_animations(game.player, dt);
    draw_player(game.player, frame, game.draw_camera, recolour_variant(game.active_colour));
}

// Draws the masks lying in the level and picks up those the player touches.
// False when the king mask was taken: the frame ends there.
bool update_masks(Game& game, Bitmap& frame) {
    Player& player = game.player;
    for (Mask& mask : game.masks) {
        // A mask already taken is neither drawn nor tested.
        if (!mask.in_scene) continue;
        draw_unscaled(mask.scene, frame, trunc_sat<int32_t>(mask.position.x - game.draw_camera.x),
                      trunc_sat<int32_t>(mask.position.y - game.draw_camera.y));
        if (!boxes_overlap(mask.position + mask.hit_min, mask.position + mask.hit_max,
                           player.position + player.hit_min, player.position + player.hit_max))
            continue;
        // Touching any mask makes its colour active, the king mask included.
        game.active_colour = mask.colour;
        mask.in_scene = false;
        // The king mask returns before the bag, checkpoint and sound change, and before
        // update_frame clears the presses.
        if (mask.colour == colour_king) {
            player.won = true;
            return false;
        }
        game.bag.masks.push_back(clone_mask(mask));
        // The checkpoint is taken after the new mask enters the bag, so its flags count that mask
        // too.
        game.checkpoint =
            Checkpoint{player.position, game.active_colour, bag_holds(game.bag, colour_red),
                       bag_holds(game.bag, colour_green), bag_holds(game.bag, colour_blue)};
        send_sound(game, SoundKind::Pickup, true);
    }
    return true;
}

}  // namespace

void update_frame(Game& game, float dt, Bitmap& frame) {
    dt = std::fmin(dt, max_dt);  // a NaN gives the cap
    // Every pixel is set to 0, which is_opaque treats as transparent, before anything is drawn.
    std::fill_n(frame.pixels(), frame.length(), 0u);

    move_camera(game, dt);
    const uint32_t tint = update_colour(game, dt);
    const uint32_t light = tint | 0xFF000000;
    Player& player = game.player;
    // The player's screen position less 128 on each axis; the same offset goes to the backgrounds,
    // tiles and enemies for their lighting.
    const int32_t map_x = trunc_sat<int32_t>(player.position.x - game.draw_camera.x - 128);
    const int32_t map_y = trunc_sat<int32_t>(player.position.y - game.draw_camera.y - 128);

    const TileSet& tiles = game.tile_set;
    // Drawing runs back to front: backgrounds, tiles, bag, enemies, then the player and the masks.
    draw_backgrounds(game.backgrounds, frame, game.draw_camera.x, light, tiles.glow_small,
                     tiles.glow_large, map_x, map_y);
    draw_tile_map(game.tile_map, tiles, frame, game.draw_camera.x, game.draw_camera.y, light, map_x,
                  map_y);
    draw_bag(game, frame);
    update_enemies(game, dt, frame, tint, map_x, map_y);

    // While won, the world is still drawn but the player does not move; once win_timer falls below
    // 0 the game returns to the checkpoint.
    if (player.won) {
        game.win_timer -= dt;
        draw_text(frame, game.font, "U WON :)", 100, 50, 0xFF00FF00);
        if (game.win_timer < 0)
            respawn_at_checkpoint(game);
        else
            show_player(game, frame, dt);
        return;
    }
    if (player.dead) {
        // The first dead frame stores where death happened, which move_camera follows from the
        // next frame on, kicks the player upward and sends the death sound once.
        if (!game.death_handled) {
            game.death_position = player.position;
            player.velocity.y = death_kick;
            game.death_handled = true;
            send_sound(game, SoundKind::Death, true);
        }
        game.death_timer -= dt;
        draw_text(frame, game.font, "U DIED :(", 100, 50, 0xFFFF0000);
        if (game.death_timer < 0) {
            respawn_at_checkpoint(game);
        } else {
            // The body falls under gravity alone, with no collision, until death_timer runs out.
            player.velocity.y += gravity * dt;
            player.position.y += player.velocity.y * dt;
            show_player(game, frame, dt);
        }
        return;
    }

    // Masks are handled after the player is drawn, so the scene masks are drawn over it.
    update_player(game, dt);
    step_player_animations(player, dt);
    update_footsteps(game);
    draw_player(player, frame, game.draw_camera, recolour_variant(game.active_colour));
    // Presses are cleared only by a play frame that reaches the end, so presses made on win, death
    // or king frames stay set until then.
    if (!update_masks(game, frame)) return;
    game.input.pressed = {};
}

// Gives the recolour_palette index: 0 when the low 24 bits are black, 4 for the exact king colour,
// else the strongest channel, with red-green ties going to green and any tie with blue to blue;
// 0x808040 gives 2.
uint32_t recolour_variant(uint32_t colour) {
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    if (r == 0 && g == 0 && b == 0) return 0;
    if (colour == colour_king) return 4;
    if (r > g && r > b) return 1;
    if (r <= g && g > b) return 2;
    return 3;
}

// Edges count on one side only: a box whose max equals the other's min misses, while one whose min
// equals the other's max overlaps.
bool boxes_overlap(Vec2 a_min, Vec2 a_max, Vec2 b_min, Vec2 b_max) {
    return a_max.x > b_min.x && a_min.x <= b_max.x && a_min.y <= b_max.y && a_max.y > b_min.y;
}
