// Text in the built-in font: one pixel per lit glyph cell, each with a black
// shadow one pixel right and below.
#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "fail.h"
#include "utf8.h"

namespace {

constexpr std::size_t other_slot = 255;

std::size_t slot_of(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c | 0x20;
    if (c < 128) return c;
    // The micro sign and the Greek small letter mu.
    if (c == 0xB5 || c == 0x3BC) return micro_slot;
    return other_slot;  // any other character, malformed sequences too
}

}  // namespace

void draw_text(Bitmap& dst, const Font& font, std::string_view text, int32_t x, int32_t y,
               uint32_t colour) {
    // Text stops where a cell would pass the largest position instead of wrapping round.
    if (y > INT32_MAX - 6) return;
    std::size_t i = 0;
    for (int64_t pen = x; i < text.size() && pen <= INT32_MAX - 6; pen += 6) {
        const uint64_t glyph = font.translation[slot_of(next_utf8(text, i))];
        if (glyph >= 256) fail_index(256, glyph);
        const uint8_t* cells = &font.glyphs[glyph * 25];
        for (int32_t r = 0; r < 5; ++r)
            for (int32_t c = 0; c < 5; ++c)
                if (cells[r * 5 + c]) {
                    set_pixel(dst, int32_t(pen) + c, y + r, colour);
                    set_pixel(dst, int32_t(pen) + c + 1, y + r + 1, 0);
                }
    }
}
