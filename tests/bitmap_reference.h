// Test bitmaps, and plain per-pixel models of the copies written for the
// tests without any of the library's shortcuts: every index is computed
// afresh and tested.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>

#include "bitmap/bitmap.h"
#include "convert.h"

inline Bitmap filled(uint64_t width, uint64_t height, uint32_t colour) {
    Bitmap b = new_bitmap(width, height);
    b.store.assign(b.store.size(), colour);
    return b;
}

// A sheet whose pixel (x, y) holds 0xFF000000 | y << 8 | x, so that a copy
// shows where each of its pixels came from (up to 256 on a side).
inline Bitmap numbered(uint64_t width, uint64_t height) {
    Bitmap b = new_bitmap(width, height);
    for (uint64_t y = 0; y < height; ++y)
        for (uint64_t x = 0; x < width; ++x)
            b.store[y * width + x] = 0xFF000000 | uint32_t(y << 8 | x);
    return b;
}

namespace reference {

// Calls f(X, Y, source column, source row) for every placed pixel of a scaled
// copy, in order; does nothing for a scale that is too small.
template <class F>
void scaled_placement(const Bitmap& src, const Bitmap& dst, int32_t x, int32_t y, float scale_x,
                      float scale_y, F f) {
    if (std::fabs(scale_x) < 0.001f || std::fabs(scale_y) < 0.001f) return;
    const float fw = scale_x * float(src.width), fh = scale_y * float(src.height);
    const int64_t step_x = int64_t(trunc_sat<int32_t>((1 / fw) * 65535)) * int64_t(src.width);
    const int64_t step_y = int64_t(trunc_sat<int32_t>((1 / fh) * 65535)) * int64_t(src.height);
    const int64_t dw = trunc_sat<int32_t>(std::fabs(fw)), dh = trunc_sat<int32_t>(std::fabs(fh));
    const int64_t X0 = std::max(x, 0), Y0 = std::max(y, 0);
    const int64_t cw = std::min(int64_t(dst.width) - X0, dw + std::min(x, 0));
    const int64_t ch = std::min(int64_t(dst.height) - Y0, dh + std::min(y, 0));
    if (cw <= 0 || ch <= 0) return;
    const int64_t fx0 =
        step_x >= 0 ? std::max(-int64_t(x), int64_t(0)) * step_x : (1 - cw) * step_x;
    const int64_t fy0 =
        step_y >= 0 ? std::max(-int64_t(y), int64_t(0)) * step_y : (1 - ch) * step_y;
    for (int64_t r = 0; r < ch; ++r)
        for (int64_t j = 0; j < cw; ++j) {
            const int64_t sx = (fx0 + j * step_x) >> 16, sy = (fy0 + r * step_y) >> 16;
            if (sx < 0 || sy < 0 || uint64_t(sx) >= src.width || uint64_t(sy) >= src.height)
                std::abort();
            f(int32_t(X0 + j), int32_t(Y0 + r), int32_t(sx), int32_t(sy));
        }
}

inline uint32_t channel(uint32_t v, int c) { return v >> (16 - 8 * c) & 0xFF; }

// Lit value of source pixel p at the given floor, light sample and light colour.
inline uint32_t lit(uint32_t p, uint32_t floor, uint32_t w, uint32_t light_colour) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t level = std::max((w * channel(light_colour, c)) >> 8, floor);
        out |= std::min((channel(p, c) * level) >> 8, 255u) << (16 - 8 * c);
    }
    return out;
}

inline uint32_t gated_blend(uint32_t lit_value, uint32_t d, uint32_t light_colour,
                            uint32_t gate_colour) {
    const uint32_t m = light_colour & gate_colour;
    uint32_t out = 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        const uint32_t mc = channel(m, c);
        out |= std::min((channel(d, c) * (256 - mc) + channel(lit_value, c) * mc) >> 8, 255u)
               << (16 - 8 * c);
    }
    return out;
}

inline void draw_scaled_lit(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                            float scale_y, uint32_t light_colour, const Bitmap& ambient_map,
                            const Bitmap& light_map, int32_t map_x, int32_t map_y) {
    scaled_placement(
        src, dst, x, y, scale_x, scale_y, [&](int32_t X, int32_t Y, int32_t sx, int32_t sy) {
            const uint32_t a = get_pixel(ambient_map, X - map_x, Y - map_y) >> 2 & 0x3FFF;
            const uint32_t w = get_pixel(light_map, X - map_x, Y - map_y) >> 2 & 0x3FFF;
            const uint32_t p = get_pixel(src, sx, sy);
            if (p >= 0x01000000) set_pixel(dst, X, Y, lit(p, std::max(a, 15u), w, light_colour));
        });
}

// Fills a bitmap with random pixels: about a quarter transparent (with random
// colour bytes), the rest with any alpha from 1 up.
inline void randomise(Bitmap& b, std::mt19937& rng) {
    for (uint32_t& p : b.store) {
        p = uint32_t(rng());
        if (rng() % 4 == 0)
            p &= 0x00FFFFFF;
        else if (p < 0x01000000)
            p |= 0x01000000;
    }
}

}  // namespace reference
