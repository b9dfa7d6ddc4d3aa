// A Game put together in memory, without asset files: plain-coloured sheets
// cut by the real construction code, and an empty level to build on.
#pragma once
#include <cstdint>

#include "bitmap/bitmap.h"
#include "bitmap_reference.h"
#include "game/game.h"

// Level cells (column, row) from c0 to c1 - 1 of one row.
inline void put_tiles(TileMap& map, uint32_t row, uint32_t c0, uint32_t c1, uint32_t kind) {
    for (uint32_t c = c0; c < c1; ++c) map.tiles.at(std::size_t(row) * map.width + c) = kind;
}

inline void put_tile(TileMap& map, uint32_t column, uint32_t row, uint32_t kind) {
    put_tiles(map, row, column, column + 1, kind);
}

// 340 x 280 cells, all empty: the world positions of the game lie inside.
inline TileMap empty_level() { return TileMap{std::vector<uint32_t>(340 * 280, 0), 8, 340, 280}; }

// The floor row under the player's start: standing on it, y = 2112.
inline constexpr uint32_t start_floor_row = 266;

inline Mask test_mask(Vec2 position, uint32_t colour) {
    Mask mask;
    mask.scene = filled(16, 16, colour | 0xFF000000);
    mask.bag = filled(12, 12, colour | 0xFF000000);
    mask.bag_active = filled(12, 12, 0xFFFFFFFF);
    mask.key_hint = filled(6, 6, 0xFF111111);
    mask.pad_hint = filled(6, 6, 0xFF222222);
    mask.position = position;
    mask.colour = colour;
    return mask;
}

inline Game test_game(TileMap level = empty_level()) {
    Game game;
    game.tile_set = build_tile_set(filled(136, 152, 0xFF808080));
    game.tile_map = std::move(level);
    game.bag.image = filled(16, 16, 0xFF333333);
    game.masks.push_back(test_mask({2652, 2168}, colour_red));
    game.masks.push_back(test_mask({2037, 1872}, colour_green));
    game.masks.push_back(test_mask({2503, 1872}, colour_blue));
    game.masks.push_back(test_mask({2618, 2112}, colour_king));
    game.player = build_player(filled(128, 116, 0xFFFFDCB9));
    game.enemy_animations = build_enemy_animations(filled(128, 32, 0xFF00FF00));
    game.font = build_font();
    respawn_at_checkpoint(game);
    return game;
}

inline void press(Game& game, GameKey key) {
    game.input.held[std::size_t(key)] = true;
    game.input.pressed[std::size_t(key)] = true;
}

inline void release(Game& game, GameKey key) { game.input.held[std::size_t(key)] = false; }
