// The five waveforms. Each is evaluated at the absolute audio time t (seconds)
// for a frequency f (Hz), so a note starts at whatever phase t gives.
#pragma once
#include <span>

using Waveform = double (*)(double t, double f);

double square_wave(double t, double f);
double triangle_wave(double t, double f);
double saw_wave(double t, double f);
double sine_table_wave(double t, double f);
double noise_wave(double t, double f);  // f is not read

struct Point {
    double x, y;
};

// The straight line between the two points whose x values enclose x
// (points sorted by x, at least two).
double interpolate(std::span<const Point> points, double x);
