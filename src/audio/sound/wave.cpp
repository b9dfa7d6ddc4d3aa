#include "audio/sound/wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/sound/remainder.h"
#include "convert.h"

namespace {

// One period of a sine, 21 points; these y values are the tuned ones.
constexpr Point sine_table[] = {
    {0.0, 0.0},
    {0.05, 0.309016988375},
    {0.1, 0.587785252292},
    {0.15, 0.809016988375},
    {0.2, 0.951056516295},
    {0.25, 1.0},
    {0.3, 0.951056516295},
    {0.35, 0.809016988375},
    {0.4, 0.587785252292},
    {0.45, 0.309016988375},
    {0.5, 0.0},
    {0.55, -0.309016988375},
    {0.6, -0.587785252292},
    {0.65, -0.809016988375},
    {0.7, -0.951056516295},
    {0.75, -1.0},
    {0.8, -0.951056516295},
    {0.85, -0.809016988375},
    {0.9, -0.587785252292},
    {0.95, -0.309016988375},
    {1.0, 0.0},
};

}  // namespace

double square_wave(double t, double f) {
    const int32_t n = trunc_sat<int32_t>(t * f * 2);
    return double(n % 2) * 2 + -1;
}

double saw_wave(double t, double f) { return fmod_pow2(t * f * 2, 2) - 1; }

double triangle_wave(double t, double f) {
    const double y = (fmod_pow2(t * f * 2, 2) - 1) * 2;
    if (y > 1) return 2 - y;
    if (y < -1) return -2 - y;
    return y;
}

double sine_table_wave(double t, double f) { return interpolate(sine_table, fmod_pow2(t * f, 1)); }

// Wang's integer hash of the sample index at 44100 Hz, mapped onto [-1, 1].
double noise_wave(double t, double) {
    uint32_t n = trunc_sat<uint32_t>(t * 44100);
    n = (n ^ (n >> 16) ^ 61u) * 9u;
    n ^= n >> 4;
    n *= 0x27D4EB2Du;
    n ^= n >> 15;
    return double(n) / -4294967295.0 * 2 + 1;
}

double interpolate(std::span<const Point> points, double x) {
    // The first inner point right of x, or the last point: the segment's end.
    const auto end = std::upper_bound(points.begin() + 1, points.end() - 1, x,
                                      [](double v, const Point& p) { return v < p.x; });
    const Point& a = end[-1];
    const Point& b = *end;
    const double s = (x - a.x) / (b.x - a.x);
    return a.y * (1 - s) + b.y * s;
}
