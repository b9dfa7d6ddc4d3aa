// Lit copies: the source's channels scaled by a light colour weighted by the
// light map, held above a floor taken from the ambient map.
#include <algorithm>

#include "bitmap/bitmap.h"
#include "bitmap/placement.h"
#include "fail.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELD_SSE2 1
#endif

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
    return [=](const auto& src, uint32_t* dst, int32_t n, int32_t, int32_t) {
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

uint32_t sample(const MapRow& m, int32_t i) { return i >= m.lo && i < m.hi ? intensity(m.row[m.mx + i]) : 0; }

#if VELD_SSE2
// Samples i to i + 7 where the map's edge lies among them.
__m128i edge_samples8(const MapRow& m, int32_t i) {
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
        return _mm_packs_epi32(_mm_srli_epi32(_mm_slli_epi32(v0, 16), 18), _mm_srli_epi32(_mm_slli_epi32(v1, 16), 18));
    }
    if (i >= m.hi || i + 8 <= m.lo) return _mm_setzero_si128();
    return edge_samples8(m, i);
}
#endif

// Lights one placed row: source pixel src[i] by the samples ambient and light
// at i, into dst[i].
void light_row(const ScaledRow& src, uint32_t* dst, int32_t n, const MapRow& ambient, const MapRow& light,
               uint32_t light_colour) {
    int32_t i = 0;
#if VELD_SSE2
    // Eight pixels at a time, one channel in 16-bit lanes: the samples are
    // 14-bit, so every level stays below 2^14, and (v * c) >> 8 is the high
    // half of the product v * (c << 8).
    const __m128i zero = _mm_setzero_si128(), fifteen = _mm_set1_epi16(15), top = _mm_set1_epi16(255),
                  high_byte = _mm_set1_epi16(int16_t(0xFF00));
    const __m128i light_r = _mm_set1_epi16(int16_t(channel(light_colour, 16) << 8));
    const __m128i light_g = _mm_set1_epi16(int16_t(channel(light_colour, 8) << 8));
    const __m128i light_b = _mm_set1_epi16(int16_t(channel(light_colour, 0) << 8));
    for (; i + 8 <= n; i += 8) {
        const __m128i p0 = _mm_setr_epi32(int32_t(src[i]), int32_t(src[i + 1]), int32_t(src[i + 2]), int32_t(src[i + 3]));
        const __m128i p1 = _mm_setr_epi32(int32_t(src[i + 4]), int32_t(src[i + 5]), int32_t(src[i + 6]), int32_t(src[i + 7]));
        // The pixels' halves g << 8 | b and a << 8 | r, sign-extended so that packing keeps them.
        const __m128i gb = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(p0, 16), 16),
                                           _mm_srai_epi32(_mm_slli_epi32(p1, 16), 16));
        const __m128i ar = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
        const __m128i transparent = _mm_cmpeq_epi16(_mm_and_si128(ar, high_byte), zero);
        const int skipped = _mm_movemask_epi8(transparent);
        if (skipped == 0xFFFF) continue;
        const __m128i w = samples8(light, i), floor = _mm_max_epi16(samples8(ambient, i), fifteen);
        const auto lit = [&](__m128i light_c, __m128i p_c) {
            const __m128i level = _mm_max_epi16(_mm_mulhi_epu16(w, light_c), floor);
            return _mm_min_epi16(_mm_mulhi_epu16(level, p_c), top);
        };
        const __m128i r = lit(light_r, _mm_slli_epi16(ar, 8));
        const __m128i g = lit(light_g, _mm_and_si128(gb, high_byte));
        const __m128i b = lit(light_b, _mm_slli_epi16(gb, 8));
        const __m128i out_gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        __m128i out0 = _mm_unpacklo_epi16(out_gb, r), out1 = _mm_unpackhi_epi16(out_gb, r);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        if (skipped) {
            const __m128i keep0 = _mm_unpacklo_epi16(transparent, transparent);
            const __m128i keep1 = _mm_unpackhi_epi16(transparent, transparent);
            out0 = _mm_or_si128(_mm_and_si128(keep0, _mm_loadu_si128(d)), _mm_andnot_si128(keep0, out0));
            out1 = _mm_or_si128(_mm_and_si128(keep1, _mm_loadu_si128(d + 1)), _mm_andnot_si128(keep1, out1));
        }
        _mm_storeu_si128(d, out0);
        _mm_storeu_si128(d + 1, out1);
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
                 [&](const ScaledRow& row, uint32_t* d, int32_t n, int32_t X, int32_t Y) {
                     const int64_t mx = int64_t(X) - map_x, my = int64_t(Y) - map_y;
                     light_row(row, d, n, map_row(ambient_map, mx, my, n), map_row(light_map, mx, my, n), light_colour);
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
