// Float-to-integer conversions: truncate toward zero, saturate at the target's
// limits, NaN gives 0.
#pragma once
#include <cmath>
#include <concepts>
#include <limits>

template <std::integral I, std::floating_point F>
constexpr I trunc_sat(F v) {
    if (v != v) return 0;
    if (v <= F(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (v >= F(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return I(v);
}
