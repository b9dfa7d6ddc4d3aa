// Lit copies: the source's channels scaled by a light colour weighted by the
// light map, held above a floor taken from the ambient map.
#include <algorithm>

#include "bitmap/bitmap.h"
#include "bitmap/lanes.h"
#include "bitmap/placement.h"
#include "fail.h"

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

uint32_t blend_channel(uint32_t d, uint32_t lit, uint32_t m, int shift) {
    const uint32_t mc = channel(m, shift);
    return std::min((channel(d, shift) * (256 - mc) + channel(lit, shift) * mc) >> 8, 255u)
           << shift;
}

// The one-sample copies' row: src[i] lit by levels into dst[i], blended
// through the channels of m when gated.
template <class Source>
void light_row_by(Source src, uint32_t* dst, int32_t n, Levels levels, bool gated, uint32_t m) {
    int32_t i = 0;
#if VELD_LANES
    using namespace lanes;
    const V level_r = all(levels.r), level_g = all(levels.g), level_b = all(levels.b);
    const V m_r = all(channel(m, 16) << 7), m_g = all(channel(m, 8) << 7),
            m_b = all(channel(m, 0) << 7);
    for (; i + 8 <= n; i += 8) {
        const Pixels p = split(load4(src, i), load4(src, i + 4));
        const V keep = transparent(p);
        const int kept = _mm_movemask_epi8(keep);
        if (kept == 0xFFFF) continue;
        V r = lit(level_r, red8(p)), g = lit(level_g, green8(p)), b = lit(level_b, blue8(p));
        if (gated) {
            const uint32_t* below = dst;
            const Pixels d = split(load4(below, i), load4(below, i + 4));
            r = _mm_or_si128(blend(red(d), r, m_r), high_bytes());
            g = blend(green(d), g, m_g);
            b = blend(blue(d), b, m_b);
        }
        store(dst, i, join_gb(g, b), r, keep, kept);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        if (!is_opaque(p)) continue;
        const uint32_t lit = lit_pixel(p, levels), d = dst[i];
        dst[i] = gated ? 0xFF000000 | blend_channel(d, lit, m, 16) | blend_channel(d, lit, m, 8) |
                             blend_channel(d, lit, m, 0)
                       : lit;
    }
}

// The row rule of the one-sample copies: levels from one sample of both maps
// 4 pixels right of and below the sprite's top-left corner.
auto one_sample_rule(int32_t x, int32_t y, bool gated, uint32_t gate_colour, uint32_t light_colour,
                     const Bitmap& ambient_map, const Bitmap& light_map, int32_t map_x,
                     int32_t map_y) {
    const int32_t sx = wrap_add(wrap_sub(x, map_x), 4), sy = wrap_add(wrap_sub(y, map_y), 4);
    const uint32_t a = get_pixel(ambient_map, sx, sy) & 0xFFFF;
    const uint32_t w = get_pixel(light_map, sx, sy) & 0xFFFF;
    const Levels levels = light_levels(w, std::max(a, gated ? 15u : 47u), light_colour);
    const uint32_t m = light_colour & gate_colour;
    return [=](auto src, uint32_t* dst, int32_t n, int32_t, int32_t) {
        light_row_by(src, dst, n, levels, gated, m);
    };
}

// The part of a map row under a placed row: sample i of the row is
// row[mx + i] for lo <= i < hi, and 0 elsewhere (outside the map).
struct MapRow {
    const uint32_t* row = nullptr;
    int64_t mx = 0;
    int32_t lo = 0, hi = 0;
};

// The map row under the n pixels of a placed row whose first pixel lies over
// map point (mx, my). The samples are tested against the store once per row.
MapRow map_row(const Bitmap& map, int64_t mx, int64_t my, int32_t n) {
    MapRow m;
    if (my < 0 || my >= int64_t(map.height)) return m;
    m.lo = int32_t(std::clamp<int64_t>(-mx, 0, n));
    m.hi = int32_t(std::clamp<int64_t>(int64_t(map.width) - mx, m.lo, n));
    if (m.hi == m.lo) return m;
    const int64_t first = my * int64_t(map.stride) + mx + m.lo, end = first + (m.hi - m.lo);
    const int64_t length = int64_t(map.length());
    if (end > length) fail_index(std::size_t(length), std::size_t(std::max(first, length)));
    m.row = map.pixels() + my * int64_t(map.stride);
    m.mx = mx;
    return m;
}

// The intensity draw_scaled_lit reads from a map pixel: bits 2 to 15.
uint32_t intensity(uint32_t v) { return v >> 2 & 0x3FFF; }

uint32_t sample(const MapRow& m, int32_t i) {
    return i >= m.lo && i < m.hi ? intensity(m.row[m.mx + i]) : 0;
}

#if VELD_LANES
// Samples i to i + 7 where the map's edge lies among them.
__m128i edge_samples8(MapRow m, int32_t i) {
    alignas(16) int16_t v[8];
    for (int32_t k = 0; k < 8; ++k) v[k] = int16_t(sample(m, i + k));
    return _mm_load_si128(reinterpret_cast<const __m128i*>(v));
}

// Samples i to i + 7 as 16-bit lanes.
inline __m128i samples8(const MapRow& m, int32_t i) {
    if (i >= m.lo && i + 8 <= m.hi) {
        const uint32_t* v = m.row + m.mx + i;
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 4));
        return _mm_packs_epi32(_mm_srli_epi32(_mm_slli_epi32(v0, 16), 18),
                               _mm_srli_epi32(_mm_slli_epi32(v1, 16), 18));
    }
    if (i >= m.hi || i + 8 <= m.lo) return _mm_setzero_si128();
    return edge_samples8(m, i);
}
#endif

// Lights one placed row of a background: src[i] by the samples of both maps
// under dst[i].
template <class Source>
void light_row(Source src, uint32_t* dst, int32_t n, MapRow ambient, MapRow light,
               uint32_t light_colour) {
    int32_t i = 0;
#if VELD_LANES
    // The samples are 14-bit, so every level stays below 2^14.
    using namespace lanes;
    const V light_r = all(channel(light_colour, 16) << 8),
            light_g = all(channel(light_colour, 8) << 8),
            light_b = all(channel(light_colour, 0) << 8);
    for (; i + 8 <= n; i += 8) {
        const Pixels p = split(load4(src, i), load4(src, i + 4));
        const V keep = transparent(p);
        const int kept = _mm_movemask_epi8(keep);
        if (kept == 0xFFFF) continue;
        const V w = samples8(light, i), floor = _mm_max_epi16(samples8(ambient, i), all(15));
        const auto level = [&](V light_c) { return _mm_max_epi16(mul_shr8(w, light_c), floor); };
        const V r = lit(level(light_r), red8(p)), g = lit(level(light_g), green8(p)),
                b = lit(level(light_b), blue8(p));
        store(dst, i, join_gb(g, b), r, keep, kept);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        if (!is_opaque(p)) continue;
        const uint32_t a = sample(ambient, i), w = sample(light, i);
        dst[i] = lit_pixel(p, light_levels(w, std::max(a, 15u), light_colour));
    }
}

}  // namespace

void draw_scaled_lit(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                     float scale_y, uint32_t light_colour, const Bitmap& ambient_map,
                     const Bitmap& light_map, int32_t map_x, int32_t map_y) {
    if (scale_too_small(scale_x, scale_y)) return;
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y),
                 [&](auto row, uint32_t* d, int32_t n, int32_t X, int32_t Y) {
                     const int64_t mx = int64_t(X) - map_x, my = int64_t(Y) - map_y;
                     // The ambient map is read first, then the light map.
                     const MapRow ambient = map_row(ambient_map, mx, my, n);
                     const MapRow light = map_row(light_map, mx, my, n);
                     light_row(row, d, n, ambient, light, light_colour);
                 });
}

void draw_scaled_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                        float scale_y, bool gated, uint32_t gate_colour, uint32_t light_colour,
                        const Bitmap& ambient_map, const Bitmap& light_map, int32_t map_x,
                        int32_t map_y) {
    if (scale_too_small(scale_x, scale_y)) return;
    const auto rule = one_sample_rule(x, y, gated, gate_colour, light_colour, ambient_map,
                                      light_map, map_x, map_y);
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y), rule);
}

void draw_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, bool gated,
                 uint32_t gate_colour, uint32_t light_colour, const Bitmap& ambient_map,
                 const Bitmap& light_map, int32_t map_x, int32_t map_y) {
    place_unscaled(src, dst, x, y,
                   one_sample_rule(x, y, gated, gate_colour, light_colour, ambient_map, light_map,
                                   map_x, map_y));
}
