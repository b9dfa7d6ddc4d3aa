// The player character: movement, collisions, animations, footsteps, drawing.
#pragma once
#include <cstdint>

#include "bitmap/bitmap.h"
#include "game/vec2.h"

struct Game;
struct Player;

inline constexpr float gravity = 600;  // pixels per second squared, downward

void update_player(Game& game, float dt);
void step_player_animations(Player& player, float dt);
void update_footsteps(Game& game);
void draw_player(const Player& player, Bitmap& frame, Vec2 draw_camera, uint32_t variant);
