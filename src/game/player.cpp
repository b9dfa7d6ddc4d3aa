// The player's movement: input, jumps, colour keys, gravity and tile collisions.
#include "game/player.h"

#include <cmath>

#include "game/game.h"

namespace {

constexpr float dead_zone = 0.1f;     // stick values below it let the keys count
constexpr float acceleration = 1500;  // per unit of input, and the friction
constexpr float max_run_speed = 100;
constexpr float jump_speed = -150;
constexpr float jump_hold = -350;  // while the jump key is held during a jump
constexpr float max_speed = 242;   // each component, after gravity
// Deliberately just short of a pixel below the hit box's bottom edge (the
// floor snap uses it too): 1 would probe the next row at small coordinates.
constexpr float floor_probe = 0.99999f;

uint32_t flags_at(const Game& game, float x, float y) {
    return tile_flags_at(game.tile_map, x, y, game.tile_set.flags, game.tile_set.colours,
                         game.active_colour);
}

// The flags of three probes in a column, top to bottom, or in a row, left to right.
uint32_t column_flags(const Game& game, float x, float y0, float y1, float y2) {
    uint32_t flags = flags_at(game, x, y0);
    flags |= flags_at(game, x, y1);
    return flags | flags_at(game, x, y2);
}

uint32_t row_flags(const Game& game, float x0, float x1, float x2, float y) {
    uint32_t flags = flags_at(game, x0, y);
    flags |= flags_at(game, x1, y);
    return flags | flags_at(game, x2, y);
}

// Input, jump, colour keys and gravity.
void update_velocity(Game& game, float dt) {
    Player& player = game.player;
    const InputState& input = game.input;
    float& vx = player.velocity.x;
    float& vy = player.velocity.y;

    float in = input.stick;
    if (std::fabs(in) < dead_zone) {
        if (input.is_held(GameKey::Left)) in += -1;
        if (input.is_held(GameKey::Right)) in += 1;
    }
    if (in < 0) {
        vx = acceleration * dt * in + std::fmin(vx, 0.0f);
        if (player.on_ground) game.walking = true;
    } else if (in > 0) {
        vx = acceleration * dt * in + std::fmax(vx, 0.0f);
        if (player.on_ground) game.walking = true;
    } else if (in == 0) {
        if (vx > 0) vx -= std::fmin(acceleration * dt, vx);
        if (vx < 0) vx += std::fmin(acceleration * dt, -vx);
    }
    vx = std::fmin(max_run_speed, std::fmax(-max_run_speed, vx));

    if (input.is_pressed(GameKey::Jump) && player.on_ground) {
        vy = jump_speed;
        player.jumping = true;
        send_sound(game, SoundKind::Jump, true);
    }
    if (!input.is_held(GameKey::Jump))
        player.jumping = false;
    else if (player.jumping)
        vy += jump_hold * dt;

    const struct {
        GameKey key;
        uint32_t colour;
    } colour_keys[] = {
        {GameKey::Red, colour_red}, {GameKey::Green, colour_green}, {GameKey::Blue, colour_blue}};
    for (const auto& k : colour_keys)
        if (input.is_pressed(k.key) && bag_holds(game.bag, k.colour)) game.active_colour = k.colour;

    vy = gravity * dt + vy;
    vx = std::fmin(std::fmax(vx, -max_speed), max_speed);
    vy = std::fmin(std::fmax(vy, -max_speed), max_speed);
}

// Sideways: a wall on the left, then one on the right, pushes the hit box out.
void move_horizontally(Game& game, float dt) {
    Player& player = game.player;
    float& x = player.position.x;
    const float y = player.position.y;
    const Vec2 min = player.hit_min, max = player.hit_max;
    const float ts = float(game.tile_map.tile_size);

    x = player.velocity.x * dt + x;
    const float left = x + min.x, right = x + max.x;
    const float top = y + min.y, bottom = (y + max.y) - 1;
    const float middle = ((y + min.y) + (y + max.y)) * 0.5f;
    const uint32_t l = column_flags(game, left, top, middle, bottom);
    const uint32_t r = column_flags(game, right, top, middle, bottom);

    if ((l | r) & tile_deadly) player.dead = true;
    if (l & tile_solid) {
        player.velocity.x = std::fmax(player.velocity.x, 0.0f);
        x = std::fmax(x, std::ceil((x + min.x) / ts) * ts - min.x);
    }
    if (r & tile_solid) {
        player.velocity.x = std::fmin(player.velocity.x, 0.0f);
        x = std::fmin(x, (-1 - max.x) + std::floor((x + max.x) / ts) * ts);
    }
}

// Up and down: a ceiling, then a floor, pushes the hit box out and ends the jump.
void move_vertically(Game& game, float dt) {
    Player& player = game.player;
    const float x = player.position.x;
    float& y = player.position.y;
    const Vec2 min = player.hit_min, max = player.hit_max;
    const float ts = float(game.tile_map.tile_size);

    y = player.velocity.y * dt + y;
    const float left = x + min.x, right = (x + max.x) - 1;
    const float centre = ((x + max.x) + (x + min.x)) * 0.5f;
    const float top = y + min.y, bottom = (y + max.y) + floor_probe;
    const uint32_t b = row_flags(game, left, centre, right, bottom);
    const uint32_t t = row_flags(game, left, centre, right, top);

    if ((b | t) & tile_deadly) player.dead = true;
    if (t & tile_solid) {
        player.velocity.y = std::fmax(player.velocity.y, 0.0f);
        y = std::fmax(y, std::ceil((min.y + y) / ts) * ts - min.y);
        player.jumping = false;
    }
    if (b & tile_solid) {
        player.velocity.y = std::fmin(player.velocity.y, 0.0f);
        y = std::fmin(y, (-1 - max.y) + std::floor((y + max.y + floor_probe) / ts) * ts);
        player.jumping = false;
    }
    player.on_ground = (b & tile_solid) != 0;
}

}  // namespace

void update_player(Game& game, float dt) {
    game.walking = false;
    update_velocity(game, dt);
    move_horizontally(game, dt);
    move_vertically(game, dt);
}

void update_footsteps(Game& game) {
    if (game.walking != game.was_walking) send_sound(game, SoundKind::Footsteps, game.walking);
    game.was_walking = game.walking;
}
