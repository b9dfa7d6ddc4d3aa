// Lit copies: the source's channels scaled by a light colour weighted by the
// light map, held above a floor taken from the ambient map.
#include <algorithm>

#include "bitmap/bitmap.h"
#include "bitmap/placement.h"

namespace {

uint32_t channel(uint32_t v, int shift) { return v >> shift & 0xFF; }

// Per-channel light levels (red, green, blue) for a light sample w and a floor.
struct Levels {
    uint32_t r, g, b;
};

Levels light_levels(uint32_t w, uint32_t floor, uint32_t light_colour) {
    return {std::max((w * channel(light_colour, 16)) >> 8, floor),
            std::max((w * channel(light_colour, 8)) >> 8, floor),
            std::max((w * channel(light_colour, 0)) >> 8, floor)};
}

uint32_t lit_channel(uint32_t p, int shift, uint32_t level) {
    return std::min((channel(p, shift) * level) >> 8, 255u) << shift;
}

uint32_t lit_pixel(uint32_t p, Levels l) {
    return lit_channel(p, 16, l.r) | lit_channel(p, 8, l.g) | lit_channel(p, 0, l.b);
}

// The rule of the one-sample copies: levels from one sample of both maps at
// the sprite's top-left corner plus 4, optionally blended by colour.
auto one_sample_rule(int32_t x, int32_t y, bool gated, uint32_t gate_colour, uint32_t light_colour,
                     const Bitmap& ambient_map, const Bitmap& light_map, int32_t map_x,
                     int32_t map_y) {
    const int32_t sx = wrap_add(wrap_sub(x, map_x), 4), sy = wrap_add(wrap_sub(y, map_y), 4);
    const uint32_t a = get_pixel(ambient_map, sx, sy) & 0xFFFF;
    const uint32_t w = get_pixel(light_map, sx, sy) & 0xFFFF;
    const Levels levels = light_levels(w, std::max(a, gated ? 15u : 47u), light_colour);
    const uint32_t m = light_colour & gate_colour;
    return [=](const uint32_t* src, uint32_t* dst, int32_t n, int32_t, int32_t) {
        if (!gated) return copy_opaque(src, dst, n, [=](uint32_t p, uint32_t) { return lit_pixel(p, levels); });
        copy_opaque(src, dst, n, [=](uint32_t p, uint32_t d) {
            const uint32_t lit = lit_pixel(p, levels);
            uint32_t out = 0xFF000000;
            for (int shift : {16, 8, 0}) {
                const uint32_t mc = channel(m, shift);
                out |= std::min((channel(d, shift) * (256 - mc) + channel(lit, shift) * mc) >> 8, 255u) << shift;
            }
            return out;
        });
    };
}

}  // namespace

void draw_scaled_lit(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                     float scale_y, uint32_t light_colour, const Bitmap& ambient_map,
                     const Bitmap& light_map, int32_t map_x, int32_t map_y) {
    if (scale_too_small(scale_x, scale_y)) return;
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y),
                 [&](const uint32_t* s, uint32_t* d, int32_t n, int32_t X, int32_t Y) {
                     for (int32_t i = 0; i < n; ++i) {
                         const int32_t mx = wrap_sub(X + i, map_x), my = wrap_sub(Y, map_y);
                         const uint32_t a = get_pixel(ambient_map, mx, my) >> 2 & 0x3FFF;
                         const uint32_t w = get_pixel(light_map, mx, my) >> 2 & 0x3FFF;
                         if (is_opaque(s[i])) d[i] = lit_pixel(s[i], light_levels(w, std::max(a, 15u), light_colour));
                     }
                 });
}

void draw_scaled_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                        float scale_y, bool gated, uint32_t gate_colour, uint32_t light_colour,
                        const Bitmap& ambient_map, const Bitmap& light_map, int32_t map_x,
                        int32_t map_y) {
    if (scale_too_small(scale_x, scale_y)) return;
    const auto rule = one_sample_rule(x, y, gated, gate_colour, light_colour, ambient_map, light_map, map_x, map_y);
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y), rule);
}

void draw_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, bool gated,
                 uint32_t gate_colour, uint32_t light_colour, const Bitmap& ambient_map,
                 const Bitmap& light_map, int32_t map_x, int32_t map_y) {
    place_unscaled(src, dst, x, y,
                   one_sample_rule(x, y, gated, gate_colour, light_colour, ambient_map, light_map, map_x, map_y));
}
