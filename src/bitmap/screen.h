// The logical screen: the frame the game draws and the presenter enlarges.
#pragma once
#include <cstdint>

inline constexpr uint64_t screen_width = 256;
inline constexpr uint64_t screen_height = 208;
