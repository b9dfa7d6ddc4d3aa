// Text in the built-in font: one pixel per lit glyph cell, each with a black
// shadow one pixel right and below.
#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "fail.h"

namespace {

constexpr std::size_t micro_slot = 254, other_slot = 255;

// Decodes the character at text[i] and moves i past it. A malformed sequence
// counts as one character outside ASCII and yields 0xFFFD.
char32_t next_character(std::string_view text, std::size_t& i) {
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    int more;
    char32_t c, min;
    if ((lead & 0xE0) == 0xC0) more = 1, c = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) more = 2, c = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) more = 3, c = lead & 0x07, min = 0x10000;
    else return 0xFFFD;
    for (; more > 0; --more) {
        if (i >= text.size() || (text[i] & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (text[i++] & 0x3F);
    }
    return c < min ? 0xFFFD : c;
}

std::size_t slot_of(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c | 0x20;
    if (c < 128) return c;
    if (c == 0xB5 || c == 0x3BC) return micro_slot;  // micro sign, Greek small letter mu
    return other_slot;
}

}  // namespace

void draw_text(Bitmap& dst, const Font& font, std::string_view text, int32_t x, int32_t y,
               uint32_t colour) {
    // Text stops where a cell would pass the largest position instead of wrapping round.
    if (y > INT32_MAX - 6) return;
    std::size_t i = 0;
    for (int64_t pen = x; i < text.size() && pen <= INT32_MAX - 6; pen += 6) {
        const uint64_t glyph = font.translation[slot_of(next_character(text, i))];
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
