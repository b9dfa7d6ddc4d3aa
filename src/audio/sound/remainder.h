// Floating remainders the synthesiser takes on every frame.
#pragma once
#include <cmath>

// std::fmod(x, y) for y a power of two, bit for bit (but +0 for x = -0), at a
// fraction of its cost: x / y and the multiple of y are exact, and so is the
// difference.
inline double fmod_pow2(double x, double y) { return x - std::trunc(x / y) * y; }
