// The built-in 5 by 5 font.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The character slot of the micro sign (and of the Greek small letter mu).
inline constexpr std::size_t micro_slot = 254;

struct Font {
    std::array<uint8_t, 256 * 25> glyphs;   // glyph g, cell (c, r): g * 25 + r * 5 + c
    std::array<uint64_t, 256> translation;  // character slot -> glyph
};

Font build_font();
// The font with another ASCII character set, drawing its i-th character with glyph i.
Font build_font(std::string_view character_set);
