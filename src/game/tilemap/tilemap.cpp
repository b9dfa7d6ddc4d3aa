// Tile queries with the colour gate, and the drawing of the visible cells.
#include "game/tilemap/tilemap.h"

#include <algorithm>
#include <cmath>

#include "convert.h"
#include "fail.h"

// The point is divided by the tile size to find its cell. Points past the grid and empty cells
// give no flags. A gated kind keeps its flags only if its colour shares an RGB bit with the given
// light. Example: a red gate tile (0xFFFF0000) is absent under colour_none and present under
// colour_red.
uint32_t tile_flags_at(const TileMap& tile_map, float x, float y,
                       const std::vector<uint32_t>& flags, const std::vector<uint32_t>& colours,
                       uint32_t colour) {
    const float ts = float(tile_map.tile_size);
    const int32_t column = trunc_sat<int32_t>(x / ts);
    const int32_t row = trunc_sat<int32_t>(y / ts);
    if (column < 0 || row < 0) return 0;
    if (uint32_t(column) >= tile_map.width || uint32_t(row) >= tile_map.height) return 0;
    const uint32_t kind = at(tile_map.tiles, std::size_t(row) * tile_map.width + column);
    if (kind == 0) return 0;
    const uint32_t f = at(flags, kind - 1);
    if ((f & tile_gated) == 0) return f;
    if ((at(colours, kind - 1) & colour & 0xFFFFFF) == 0) return 0;
    return f;
}

// Only the cells that overlap the frame are drawn. Columns run from camera_x / 8 rounded down to
// (camera_x + width) / 8 rounded up, and both ends are clamped to the map. Example: with camera_x
// 2000 and a 320-pixel-wide frame, that is columns 250 to 289.
void draw_tile_map(const TileMap& tile_map, const TileSet& tile_set, Bitmap& frame, float camera_x,
                   float camera_y, uint32_t light_colour, int32_t map_x, int32_t map_y) {
    const float ts = float(tile_map.tile_size);
    const float w = float(frame.width);
    const float h = float(frame.height);
    const uint32_t c0 = trunc_sat<uint32_t>(std::fmax(camera_x / ts, 0.0f));
    const uint32_t r0 = trunc_sat<uint32_t>(std::fmax(camera_y / ts, 0.0f));
    const uint32_t c1 = std::min(
        tile_map.width, trunc_sat<uint32_t>(std::fmax(0.0f, std::ceil((w + camera_x) / ts))));
    const uint32_t r1 = std::min(
        tile_map.height, trunc_sat<uint32_t>(std::fmax(0.0f, std::ceil((h + camera_y) / ts))));
    const int32_t cx = trunc_sat<int32_t>(camera_x);
    const int32_t cy = trunc_sat<int32_t>(camera_y);
    const int32_t size = int32_t(tile_map.tile_size);

    for (uint32_t row = r0; row < r1; ++row) {
        for (uint32_t column = c0; column < c1; ++column) {
            const uint32_t kind = at(tile_map.tiles, std::size_t(row) * tile_map.width + column);
            if (kind == 0) continue;
            const Bitmap& tile = at(tile_set.tiles, kind - 1);
            const uint32_t colour = at(tile_set.colours, kind - 1);
            // The gate bit is passed on so that draw_lit_at can treat gate tiles apart from the
            // rest under light_colour.
            const bool gated = (at(tile_set.flags, kind - 1) & tile_gated) != 0;
            // A tile's screen position is its world position minus the camera, with the camera cut
            // to whole pixels.
            draw_lit_at(tile, frame, int32_t(column) * size - cx, int32_t(row) * size - cy, gated,
                        colour, light_colour, tile_set.glow_small, tile_set.glow_large, map_x,
                        map_y);
        }
    }
}
