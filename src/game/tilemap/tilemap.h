// The level grid, its file reader, the tile set, the colour-gated tile query
// and the drawing.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "bitmap/bitmap.h"

inline constexpr uint32_t tile_solid = 1;
inline constexpr uint32_t tile_deadly = 2;
// A gated tile is there only in a light that shares its colour; each colour
// has its own bit.
inline constexpr uint32_t tile_gate_red = 4;
inline constexpr uint32_t tile_gate_green = 8;
inline constexpr uint32_t tile_gate_blue = 16;
inline constexpr uint32_t tile_gated = tile_gate_red | tile_gate_green | tile_gate_blue;

struct TileSet {
    std::vector<Bitmap> tiles;  // kind k is entry k - 1
    std::vector<uint32_t> colours;
    std::vector<uint32_t> flags;
    Bitmap glow_large;  // the light map
    Bitmap glow_small;  // the ambient map
};

// The 20 tile kinds cut from the tile sheet, and the two light maps.
TileSet build_tile_set(const Bitmap& tile_sheet);
Bitmap build_glow_map(float falloff, float peak);  // 256 x 256 radial fall-off

struct TileMap {
    std::vector<uint32_t> tiles;  // row by row; 0 = empty
    uint32_t tile_size = 8;
    uint32_t width = 0;
    uint32_t height = 0;
};

TileMap load_tile_map(std::string_view path);
uint32_t tile_flags_at(const TileMap& tile_map, float x, float y,
                       const std::vector<uint32_t>& flags, const std::vector<uint32_t>& colours,
                       uint32_t colour);
void draw_tile_map(const TileMap& tile_map, const TileSet& tile_set, Bitmap& frame, float camera_x,
                   float camera_y, uint32_t light_colour, int32_t map_x, int32_t map_y);
