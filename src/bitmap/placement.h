// The two clipped placements every copy is built on: the plain one and the
// 16.16 fixed-point scaled one. Both walk the placed rows and hand each to a
// row rule:
//   rule(auto src, uint32_t* dst, int32_t n, int32_t X, int32_t Y)
// where src[i] is the source pixel placed at dst[i], destination pixel (X + i, Y),
// for i from 0 to n - 1; src is a plain pointer or one of the scaled rows.
// The clip keeps every access inside both stores, so no index is tested per pixel.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bitmap/bitmap.h"
#include "bitmap/screen.h"
#include "convert.h"

inline bool is_opaque(uint32_t p) { return p >= 0x01000000; }

// Writes f(p, d) over every destination pixel d whose source pixel p is not transparent.
template <class Source, class PixelRule>
inline void copy_opaque(Source src, uint32_t* dst, int32_t n, PixelRule f) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        if (is_opaque(p)) dst[i] = f(p, dst[i]);
    }
}

// The row rule of a rule that needs nothing but the two pixels.
template <class PixelRule>
inline auto per_pixel(PixelRule f) {
    return
        [f](auto src, uint32_t* dst, int32_t n, int32_t, int32_t) { copy_opaque(src, dst, n, f); };
}

template <class RowRule>
inline void place_unscaled(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, RowRule rule) {
    // 64-bit so that the far ends of the int32 range clip to nothing.
    const int64_t dx0 = std::max<int64_t>(x, 0), dy0 = std::max<int64_t>(y, 0);
    const int64_t sx0 = std::max<int64_t>(-int64_t(x), 0), sy0 = std::max<int64_t>(-int64_t(y), 0);
    const int64_t cw = std::min(int64_t(dst.width) - dx0, int64_t(src.width) - sx0);
    const int64_t ch = std::min(int64_t(dst.height) - dy0, int64_t(src.height) - sy0);
    if (cw <= 0 || ch <= 0) return;
    const uint32_t* s = src.pixels() + sy0 * src.stride + sx0;
    uint32_t* d = dst.pixels() + dy0 * dst.stride + dx0;
    for (int64_t r = 0; r < ch; ++r)
        rule(s + r * src.stride, d + r * dst.stride, int32_t(cw), int32_t(dx0), int32_t(dy0 + r));
}

// Scales this close to 0 draw nothing.
inline bool scale_too_small(float scale_x, float scale_y) {
    return std::fabs(scale_x) < 0.001f || std::fabs(scale_y) < 0.001f;
}

// Where a scaled copy lands: the clipped rectangle (dx0, dy0, cw, ch) and the
// source position of its first pixel and its steps, in 1/65536 source pixels.
// A step is below 2^26 whatever the sizes, but a position reaches 65536 times
// the source's size: 64 bits keep it inside a source of 32768 pixels or more.
struct ScaledPlacement {
    int32_t dx0, dy0, cw, ch;
    int64_t fx0, fy0;
    int32_t step_x, step_y;
};

// Signed 32-bit arithmetic that wraps.
inline int32_t wrap_add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t wrap_sub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
inline int32_t wrap_mul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// The placement of a scale that is not too small; cw or ch <= 0 places nothing.
inline ScaledPlacement scaled_placement(const Bitmap& src, const Bitmap& dst, int32_t x, int32_t y,
                                        float scale_x, float scale_y) {
    const int32_t sw = int32_t(src.width), sh = int32_t(src.height);
    const float fw = scale_x * float(sw), fh = scale_y * float(sh);
    ScaledPlacement p;
    p.step_x = wrap_mul(trunc_sat<int32_t>(1.0f / fw * 65535.0f), sw);
    p.step_y = wrap_mul(trunc_sat<int32_t>(1.0f / fh * 65535.0f), sh);
    const int32_t dw = trunc_sat<int32_t>(std::fabs(fw)), dh = trunc_sat<int32_t>(std::fabs(fh));
    p.dx0 = std::max(x, 0);
    p.dy0 = std::max(y, 0);
    p.cw = std::min(wrap_sub(int32_t(dst.width), p.dx0), wrap_add(dw, std::min(x, 0)));
    p.ch = std::min(wrap_sub(int32_t(dst.height), p.dy0), wrap_add(dh, std::min(y, 0)));
    p.fx0 = p.step_x >= 0 ? std::max(-int64_t(x), int64_t(0)) * p.step_x
                          : (1 - int64_t(p.cw)) * p.step_x;
    p.fy0 = p.step_y >= 0 ? std::max(-int64_t(y), int64_t(0)) * p.step_y
                          : (1 - int64_t(p.ch)) * p.step_y;
    return p;
}

// One placed row of a scaled copy: element j is the source pixel of column j,
// at 16.16 position fx + j * step on the source row.
struct ScaledRow {
    const uint32_t* pixels;
    int64_t fx;
    int32_t step;
    uint32_t operator[](int32_t j) const { return pixels[(fx + int64_t(j) * step) >> 16]; }
};

// The same with those positions worked out once for all rows.
struct TabledRow {
    const uint32_t* pixels;
    const int32_t* columns;
    uint32_t operator[](int32_t j) const { return pixels[columns[j]]; }
};

// Rows up to the screen's width look their source columns up in a table.
inline constexpr int32_t tabled_width = int32_t(screen_width);

template <class RowRule>
inline void place_scaled(const Bitmap& src, Bitmap& dst, const ScaledPlacement& p, RowRule rule) {
    if (p.cw <= 0 || p.ch <= 0) return;
    int32_t columns[tabled_width];
    const bool tabled = p.cw <= tabled_width;
    if (tabled)
        for (int64_t j = 0, fx = p.fx0; j < p.cw; ++j, fx += p.step_x)
            columns[j] = int32_t(fx >> 16);
    int64_t fy = p.fy0;
    for (int32_t r = 0; r < p.ch; ++r, fy += p.step_y) {
        const uint32_t* pixels = src.pixels() + std::size_t(fy >> 16) * src.stride;
        uint32_t* row = dst.pixels() + std::size_t(p.dy0 + r) * dst.stride + p.dx0;
        if (tabled)
            rule(TabledRow{pixels, columns}, row, p.cw, p.dx0, p.dy0 + r);
        else
            rule(ScaledRow{pixels, p.fx0, p.step_x}, row, p.cw, p.dx0, p.dy0 + r);
    }
}
