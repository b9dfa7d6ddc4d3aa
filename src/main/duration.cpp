/*
 * Writes a duration in the largest unit it reaches: s, ms, µs or ns. The remainder becomes a
 * decimal fraction with its trailing zeros removed. The chrono overload turns negative durations
 * into zero and splits the count into seconds and nanoseconds. Example: 1,500,000 ns gives 1 and
 * 500000 over 6 digits, which reads "1.5ms".
 */
#include "main/duration.h"

namespace {

// "whole" then, unless `fraction` is 0, a point and `fraction` written with
// `digits` digits less its trailing zeros; then the unit.
std::string with_fraction(uint64_t whole, uint32_t fraction, int digits, const char* unit) {
    std::string text = std::to_string(whole);
    if (fraction != 0) {
        std::string part = std::to_string(fraction);
        // Pads with leading zeros to the unit's fixed width. Example: 5000 over 6 digits becomes
        // "005000", then "005" after trimming, so the text is "1.005ms".
        part.insert(0, std::size_t(digits) - part.size(), '0');
        part.erase(part.find_last_not_of('0') + 1);
        text += '.' + part;
    }
    return text + unit;
}

}  // namespace

std::string duration_text(uint64_t seconds, uint32_t nanoseconds) {
    if (seconds > 0) return with_fraction(seconds, nanoseconds, 9, "s");
    if (nanoseconds >= 1'000'000)
        return with_fraction(nanoseconds / 1'000'000, nanoseconds % 1'000'000, 6, "ms");
    if (nanoseconds >= 1'000)
        return with_fraction(nanoseconds / 1'000, nanoseconds % 1'000, 3, "\u00B5s");
    return std::to_string(nanoseconds) + "ns";
}

std::string duration_text(std::chrono::nanoseconds duration) {
    const uint64_t ns = duration.count() < 0 ? 0 : uint64_t(duration.count());
    return duration_text(ns / 1'000'000'000, uint32_t(ns % 1'000'000'000));
}
