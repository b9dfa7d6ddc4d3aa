// The tile set: the 20 tile kinds cut from the tile sheet, and the two light maps.
#include <algorithm>

#include "convert.h"
#include "game/tilemap/tilemap.h"

namespace {

// A colour of tile: where its solid tile lies in the sheet (the deadly one
// lies 16 pixels below it), its colour and its gate bit, if it has one.
struct TileColour {
    Offset solid_source;
    uint32_t colour;
    uint32_t gate;
};

// Kinds 1 to 10 are the solid tiles of these colours, 11 to 20 the deadly ones.
constexpr TileColour tile_colours[10] = {
    {{32, 0}, 0xFF000000, 0},
    {{32, 32}, 0xFFFF0000, tile_gate_red},
    {{32, 64}, 0xFF0000FF, tile_gate_blue},
    {{32, 96}, 0xFF00FF00, tile_gate_green},
    {{32, 128}, 0xFFFFFF00, 0},
    {{128, 0}, 0xFF00FFFF, 0},
    {{128, 32}, 0xFFFF00FF, 0},
    {{128, 64}, 0xFF777777, 0},
    {{128, 96}, 0xFFFF7F00, 0},
    {{128, 128}, 0xFF7F00FF, 0},
};

}  // namespace

TileSet build_tile_set(const Bitmap& tile_sheet) {
    TileSet set;
    std::vector<Offset> sources;
    for (const bool deadly : {false, true})
        for (const TileColour& tile : tile_colours) {
            set.colours.push_back(tile.colour);
            set.flags.push_back((deadly ? tile_deadly : tile_solid) | tile.gate);
            sources.push_back({tile.solid_source.x, tile.solid_source.y + (deadly ? 16 : 0)});
        }
    set.tiles = slice_sprite_sheet(tile_sheet, 8, 8, sources);
    set.glow_large = build_glow_map(1.2f, 384);
    set.glow_small = build_glow_map(5.0f, 150);
    return set;
}

// A 16 x 16 pattern of P * clamp(1 - F * d, 0, 1), d the squared distance from
// its pixel (8, 8) in units of 8 pixels, enlarged 16 times.
Bitmap build_glow_map(float falloff, float peak) {
    Bitmap pattern = new_bitmap(16, 16);
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const float u = float(i) / 8 - 1;
            const float w = float(j) / 8 - 1;
            const float uu = u * u;
            const float ww = w * w;
            const float d = uu + ww;
            const float s = std::clamp(1 - falloff * d, 0.0f, 1.0f);
            pattern.store[std::size_t(j) * 16 + std::size_t(i)] =
                0xFF000000 | trunc_sat<uint32_t>(peak * s);
        }
    }
    Bitmap map = new_bitmap(256, 256);
    draw_scaled(pattern, map, 0, 0, 16, 16);
    return map;
}
