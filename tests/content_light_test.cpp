// Danger reads in every light. The light multiplies the art's colour channel
// by channel, so each deadly tile must stand apart from the ground it is set
// in by lightness and shape, not by hue. The real tile sheet is drawn as the
// game draws it (draw_lit_at with the real light maps), each deadly kind
// beside each solid kind that it touches in the level, in no light and in
// the full red, green, blue and king light, wherever the tiles lie within
// six cells (48 pixels) of the player's centre: as far as the lava trench
// lies below the steps over it.
//
// Lightness is CIE 1976 L* against the white of the same light (a white
// pixel drawn at the same place), the reference white that CIELAB takes for
// a scene under one illuminant: what an eye adapted to that light sees as
// light or dark. A step of 1 in L* is about the least the eye tells apart in
// two patches side by side; ten is seen at a glance without looking for it.
// So the two tiles must differ
//  - in brightness: the L* of their mean luminance by at least ten, and
//  - in shape: a tile's figure is its light part, the pixels nearer in L*
//    to its lightest than to its darkest (an even tile, spanning less than
//    ten, has none); at least a quarter of the cell (16 pixels) must lie in
//    the figure of one tile and not of the other. Less than that reads as
//    the same surface with a different speckle.
// Transparent pixels show black: behind the tiles lie the backgrounds, which
// the light leaves at a fraction of their dark colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "bitmap/bitmap.h"
#include "game/game.h"
#include "game/tilemap/tilemap.h"

namespace {

constexpr double glance = 10;  // a difference in L* seen at a glance
constexpr int shape_pixels = 16;

double linear(uint32_t byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB relative luminance.
double luminance(uint32_t p) {
    return 0.2126 * linear((p >> 16) & 0xFF) + 0.7152 * linear((p >> 8) & 0xFF) +
           0.0722 * linear(p & 0xFF);
}

// CIE L* of a luminance given as a fraction of the reference white's.
double lightness(double y) {
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

struct Light {
    const char* name;
    uint32_t active_colour;
    uint32_t light_colour;  // the tint once the colour has settled, alpha set
};
constexpr Light lights[] = {
    {"no light", colour_none, 0xFF000000}, {"red", colour_red, 0xFFE00000},
    {"green", colour_green, 0xFF00E000},   {"blue", colour_blue, 0xFF0000E0},
    {"king", colour_king, 0xFFE0E000},
};

// The luminance of each pixel of a tile lit as draw_tile_map lights it, as a
// fraction of a white pixel's at the same place; (dx, dy) is the tile's
// position from the player's top-left corner, the light centre.
std::array<double, 64> lit_tile(const TileSet& set, const Bitmap& tile, bool gated, uint32_t colour,
                                uint32_t light, int32_t dx, int32_t dy) {
    const int32_t map_x = -dx - 128, map_y = -dy - 128;
    Bitmap white = new_bitmap(1, 1), white_lit = new_bitmap(1, 1), lit = new_bitmap(8, 8);
    white.store[0] = 0xFFFFFFFF;
    draw_lit_at(white, white_lit, 0, 0, false, 0, light, set.glow_small, set.glow_large, map_x,
                map_y);
    draw_lit_at(tile, lit, 0, 0, gated, colour, light, set.glow_small, set.glow_large, map_x,
                map_y);
    const double white_y = luminance(white_lit.store[0]);
    std::array<double, 64> y{};
    for (std::size_t i = 0; i < 64; ++i) y[i] = luminance(lit.store[i]) / white_y;
    return y;
}

double mean_lightness(const std::array<double, 64>& y) {
    double sum = 0;
    for (double v : y) sum += v;
    return lightness(sum / 64);
}

std::array<bool, 64> figure(const std::array<double, 64>& y) {
    std::array<double, 64> l{};
    for (std::size_t i = 0; i < 64; ++i) l[i] = lightness(y[i]);
    const auto [lo, hi] = std::minmax_element(l.begin(), l.end());
    std::array<bool, 64> f{};
    if (*hi - *lo < glance) return f;
    for (std::size_t i = 0; i < 64; ++i) f[i] = l[i] >= (*lo + *hi) / 2;
    return f;
}

int pixels_apart(const std::array<double, 64>& a, const std::array<double, 64>& b) {
    const auto fa = figure(a), fb = figure(b);
    int n = 0;
    for (std::size_t i = 0; i < 64; ++i) n += fa[i] != fb[i];
    return n;
}

// Whether a tile kind is there for a player of that colour.
bool there(const TileSet& set, uint32_t kind, uint32_t colour) {
    const TileMap cell{{kind}, 8, 1, 1};
    return tile_flags_at(cell, 0, 0, set.flags, set.colours, colour) != 0;
}

}  // namespace

TEST(ContentLight, DangerStandsApartFromItsGroundInEveryLight) {
    const TileSet set = build_tile_set(load_bitmap("assets/level_tiles_8x8.png"));
    const TileMap map = load_tile_map("assets/level0.txt");
    auto flags = [&](uint32_t kind) { return kind ? set.flags.at(kind - 1) : 0u; };

    // Each deadly kind with each solid kind in the eight cells around it.
    std::set<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t r = 1; r + 1 < map.height; ++r)
        for (uint32_t c = 1; c + 1 < map.width; ++c) {
            const uint32_t kind = map.tiles[std::size_t(r) * map.width + c];
            if (!(flags(kind) & tile_deadly)) continue;
            for (uint32_t nr = r - 1; nr <= r + 1; ++nr)
                for (uint32_t nc = c - 1; nc <= c + 1; ++nc) {
                    const uint32_t next = map.tiles[std::size_t(nr) * map.width + nc];
                    if ((flags(next) & tile_solid) && !(flags(next) & tile_deadly))
                        pairs.insert({kind, next});
                }
        }
    ASSERT_FALSE(pairs.empty());

    for (const Light& light : lights)
        for (const auto& [deadly, ground] : pairs) {
            // A gated tile that is not there for this colour is neither drawn nor felt.
            if (!there(set, deadly, light.active_colour) ||
                !there(set, ground, light.active_colour))
                continue;
            auto lit = [&](uint32_t kind, int32_t dx, int32_t dy) {
                return lit_tile(set, set.tiles[kind - 1], (flags(kind) & tile_gated) != 0,
                                set.colours[kind - 1], light.light_colour, dx, dy);
            };
            // The least of each difference over the places in reach.
            double brightness = 100;
            int shape = 64;
            std::string brightness_at, shape_at;
            for (int32_t dy = -56; dy <= 56; dy += 8)
                for (int32_t dx = -56; dx <= 56; dx += 8) {
                    if (std::hypot(dx + 4 - 8, dy + 4 - 8) > 48) continue;
                    const auto a = lit(deadly, dx, dy), b = lit(ground, dx, dy);
                    const std::string at =
                        " at (" + std::to_string(dx) + ", " + std::to_string(dy) + ")";
                    if (const double d = std::fabs(mean_lightness(a) - mean_lightness(b));
                        d < brightness)
                        brightness = d, brightness_at = at;
                    if (const int n = pixels_apart(a, b); n < shape) shape = n, shape_at = at;
                }
            const std::string what = std::string(light.name) + ": deadly kind " +
                                     std::to_string(deadly) + " beside kind " +
                                     std::to_string(ground);
            EXPECT_GE(brightness, glance) << what << brightness_at;
            EXPECT_GE(shape, shape_pixels) << what << shape_at;
        }
}
