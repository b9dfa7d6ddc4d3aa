// The text of a measured duration, as the start-up timing lines print it.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

// "1.5s", "3s", "245.6789ms", "12.3µs", "800ns": the largest unit that is at
// least 1, every digit exact, trailing zeros of the fraction removed.
std::string duration_text(uint64_t seconds, uint32_t nanoseconds);
std::string duration_text(std::chrono::nanoseconds duration);
