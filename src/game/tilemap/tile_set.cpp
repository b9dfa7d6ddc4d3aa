// The tile set: the 20 tile kinds cut from the tile sheet, and the two light maps.
#include <algorithm>

#include "convert.h"
#include "game/tilemap/tilemap.h"

namespace {

struct TileKind {
    Offset source;
    uint32_t colour;
    uint32_t flags;
};

// Kinds 1 to 10 are solid, 11 to 20 the deadly tiles of the same colours.
constexpr TileKind tile_kinds[20] = {
    {{32, 0}, 0xFF000000, 1},     {{32, 32}, 0xFFFF0000, 5},    {{32, 64}, 0xFF0000FF, 17},
    {{32, 96}, 0xFF00FF00, 9},    {{32, 128}, 0xFFFFFF00, 1},   {{128, 0}, 0xFF00FFFF, 1},
    {{128, 32}, 0xFFFF00FF, 1},   {{128, 64}, 0xFF777777, 1},   {{128, 96}, 0xFFFF7F00, 1},
    {{128, 128}, 0xFF7F00FF, 1},  {{32, 16}, 0xFF000000, 2},    {{32, 48}, 0xFFFF0000, 6},
    {{32, 80}, 0xFF0000FF, 18},   {{32, 112}, 0xFF00FF00, 10},  {{32, 144}, 0xFFFFFF00, 2},
    {{128, 16}, 0xFF00FFFF, 2},   {{128, 48}, 0xFFFF00FF, 2},   {{128, 80}, 0xFF777777, 2},
    {{128, 112}, 0xFFFF7F00, 2},  {{128, 144}, 0xFF7F00FF, 2},
};

}  // namespace

TileSet build_tile_set(const Bitmap& tile_sheet) {
    TileSet set;
    std::vector<Offset> sources;
    for (const TileKind& kind : tile_kinds) {
        set.colours.push_back(kind.colour);
        set.flags.push_back(kind.flags);
        sources.push_back(kind.source);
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
