// Eight pixels at a time in SSE2 (every x86-64 processor has it), one channel
// per register in 16-bit lanes. Elsewhere the lit copies run pixel by pixel.
#pragma once
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>

#include <cstdint>

#include "bitmap/placement.h"

#define VELD_LANES 1

namespace lanes {

using V = __m128i;

// Eight pixels split into their halves g << 8 | b and a << 8 | r.
struct Pixels {
    V gb, ar;
};

inline V load4(const uint32_t* p, int32_t i) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p + i));
}
template <class Row>
inline V load4(Row p, int32_t i) {
    return _mm_setr_epi32(int32_t(p[i]), int32_t(p[i + 1]), int32_t(p[i + 2]), int32_t(p[i + 3]));
}
// Source columns only ever step one way, so four of them that span three lie
// side by side, as they mostly do at scale 1: one load instead of four.
inline V load4(TabledRow p, int32_t i) {
    if (p.columns[i + 3] == p.columns[i] + 3) return load4(p.pixels, p.columns[i]);
    return _mm_setr_epi32(int32_t(p[i]), int32_t(p[i + 1]), int32_t(p[i + 2]), int32_t(p[i + 3]));
}

// The halves are sign-extended to 32 bits first so that the saturating pack keeps them.
inline Pixels split(V p0, V p1) {
    return {_mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(p0, 16), 16),
                            _mm_srai_epi32(_mm_slli_epi32(p1, 16), 16)),
            _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16))};
}

inline V high_bytes() { return _mm_set1_epi16(int16_t(0xFF00)); }
inline V all(uint32_t v) { return _mm_set1_epi16(int16_t(v)); }

// Each channel shifted into the high byte of its lane, as the products below want it.
inline V red8(const Pixels& p) { return _mm_slli_epi16(p.ar, 8); }
inline V green8(const Pixels& p) { return _mm_and_si128(p.gb, high_bytes()); }
inline V blue8(const Pixels& p) { return _mm_slli_epi16(p.gb, 8); }
inline V red(const Pixels& p) { return _mm_and_si128(p.ar, all(0xFF)); }
inline V green(const Pixels& p) { return _mm_srli_epi16(p.gb, 8); }
inline V blue(const Pixels& p) { return _mm_and_si128(p.gb, all(0xFF)); }

// Lanes of transparent pixels (alpha 0) all ones.
inline V transparent(const Pixels& p) {
    return _mm_cmpeq_epi16(_mm_and_si128(p.ar, high_bytes()), _mm_setzero_si128());
}

// (a * b) >> 8 for b given as b << 8: the high half of the 16-bit product.
inline V mul_shr8(V a, V b8) { return _mm_mulhi_epu16(a, b8); }
inline V min255(V v) { return _mm_sub_epi16(v, _mm_subs_epu16(v, all(255))); }

// min((c * level) >> 8, 255), from c << 8.
inline V lit(V level, V c8) { return min255(mul_shr8(level, c8)); }

// (d * (256 - m) + v * m) >> 8 for bytes d, v and m, as d + floor((v - d) * m / 256):
// the high half of the signed product 2 (v - d) * (m << 7). Never above 255.
inline V blend(V d, V v, V m7) {
    return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(v, d), 1), m7));
}

// Writes the pixels with halves gb and ar over dst[i..i + 7], except where keep is set.
inline void store(uint32_t* dst, int32_t i, V gb, V ar, V keep, int kept) {
    V out0 = _mm_unpacklo_epi16(gb, ar), out1 = _mm_unpackhi_epi16(gb, ar);
    V* d = reinterpret_cast<V*>(dst + i);
    if (kept) {
        const V keep0 = _mm_unpacklo_epi16(keep, keep), keep1 = _mm_unpackhi_epi16(keep, keep);
        out0 =
            _mm_or_si128(_mm_and_si128(keep0, _mm_loadu_si128(d)), _mm_andnot_si128(keep0, out0));
        out1 = _mm_or_si128(_mm_and_si128(keep1, _mm_loadu_si128(d + 1)),
                            _mm_andnot_si128(keep1, out1));
    }
    _mm_storeu_si128(d, out0);
    _mm_storeu_si128(d + 1, out1);
}

inline V join_gb(V g, V b) { return _mm_or_si128(_mm_slli_epi16(g, 8), b); }

}  // namespace lanes
#endif
