// The built-in 5 by 5 font: glyph rows stored as bits, unpacked at start-up.
#include "bitmap/font/font.h"

#include "fail.h"

namespace {

// One row byte per glyph row, top row first; bit 4 is the leftmost column.
constexpr uint8_t glyph_rows[58][5] = {
    {0b01110, 0b10001, 0b11111, 0b10001, 0b10001},  // a
    {0b11110, 0b10001, 0b11110, 0b10001, 0b11110},  // b
    {0b01111, 0b10000, 0b10000, 0b10000, 0b01111},  // c
    {0b11110, 0b10001, 0b10001, 0b10001, 0b11110},  // d
    {0b11111, 0b10000, 0b11110, 0b10000, 0b11111},  // e
    {0b11111, 0b10000, 0b11110, 0b10000, 0b10000},  // f
    {0b01111, 0b10000, 0b10111, 0b10001, 0b01110},  // g
    {0b10001, 0b10001, 0b11111, 0b10001, 0b10001},  // h
    {0b01110, 0b00100, 0b00100, 0b00100, 0b01110},  // i
    {0b01110, 0b00100, 0b00100, 0b00100, 0b11000},  // j
    {0b10010, 0b10100, 0b11000, 0b10100, 0b10010},  // k
    {0b10000, 0b10000, 0b10000, 0b10000, 0b11111},  // l
    {0b11010, 0b10101, 0b10101, 0b10001, 0b10001},  // m
    {0b10001, 0b11001, 0b10101, 0b10011, 0b10001},  // n
    {0b01110, 0b10001, 0b10001, 0b10001, 0b01110},  // o
    {0b11110, 0b10001, 0b11110, 0b10000, 0b10000},  // p
    {0b01110, 0b10001, 0b10001, 0b10011, 0b01111},  // q
    {0b11110, 0b10001, 0b11110, 0b10100, 0b10010},  // r
    {0b01111, 0b10000, 0b01110, 0b00001, 0b11110},  // s
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100},  // t
    {0b10001, 0b10001, 0b10001, 0b10001, 0b01111},  // u
    {0b10001, 0b10001, 0b01010, 0b01010, 0b00100},  // v
    {0b10001, 0b10001, 0b10101, 0b10101, 0b01010},  // w
    {0b10001, 0b01010, 0b00100, 0b01010, 0b10001},  // x
    {0b10001, 0b10001, 0b01111, 0b00001, 0b01110},  // y
    {0b11111, 0b00010, 0b00100, 0b01000, 0b11111},  // z
    {0b01110, 0b10011, 0b10101, 0b11001, 0b01110},  // 0
    {0b00100, 0b01100, 0b00100, 0b00100, 0b01110},  // 1
    {0b01110, 0b10001, 0b00110, 0b01000, 0b11111},  // 2
    {0b11110, 0b00001, 0b00110, 0b00001, 0b11110},  // 3
    {0b10000, 0b10010, 0b11111, 0b00010, 0b00010},  // 4
    {0b11111, 0b10000, 0b11110, 0b00001, 0b11110},  // 5
    {0b01111, 0b10000, 0b11110, 0b10001, 0b01110},  // 6
    {0b11111, 0b00001, 0b00010, 0b00100, 0b00100},  // 7
    {0b01110, 0b10001, 0b01110, 0b10001, 0b01110},  // 8
    {0b01110, 0b10001, 0b01111, 0b00001, 0b01110},  // 9
    {0b00100, 0b00100, 0b00100, 0b00000, 0b00100},  // exclamation mark
    {0b01110, 0b00001, 0b00010, 0b00000, 0b00100},  // question mark
    {0b00000, 0b00000, 0b00100, 0b00000, 0b00100},  // colon
    {0b00000, 0b00000, 0b01110, 0b00000, 0b01110},  // equals sign
    {0b00000, 0b00000, 0b00000, 0b00010, 0b00100},  // comma
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00100},  // full stop
    {0b00000, 0b00000, 0b01110, 0b00000, 0b00000},  // hyphen-minus
    {0b00000, 0b00000, 0b00000, 0b00000, 0b01110},  // low line
    {0b00010, 0b00100, 0b00100, 0b00100, 0b00010},  // left parenthesis
    {0b00100, 0b00010, 0b00010, 0b00010, 0b00100},  // right parenthesis
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000},  // space
    {0b01010, 0b11111, 0b01010, 0b11111, 0b01010},  // number sign
    {0b00100, 0b00100, 0b00000, 0b00000, 0b00000},  // apostrophe
    {0b00100, 0b10101, 0b01110, 0b10101, 0b00100},  // asterisk
    {0b00001, 0b00010, 0b00100, 0b01000, 0b10000},  // solidus
    {0b00100, 0b01000, 0b10111, 0b01000, 0b00100},  // less-than sign
    {0b00100, 0b00010, 0b11101, 0b00010, 0b00100},  // greater-than sign
    {0b00100, 0b01010, 0b10101, 0b00100, 0b00100},  // circumflex accent
    {0b00010, 0b00010, 0b00010, 0b00010, 0b00010},  // vertical line
    {0b00110, 0b00100, 0b00100, 0b00100, 0b00110},  // left square bracket
    {0b01100, 0b00100, 0b00100, 0b00100, 0b01100},  // right square bracket
    {0b10010, 0b10010, 0b10010, 0b11110, 0b10000},  // micro sign
};

// The i-th character is drawn with glyph i; glyph 57 is the micro sign.
constexpr std::string_view character_set =
    "abcdefghijklmnopqrstuvwxyz0123456789!?:=,.-_() #'*/<>^|[]";

constexpr uint64_t unknown_glyph = 255;  // a solid block

}  // namespace

Font build_font() { return build_font(character_set); }

Font build_font(std::string_view characters) {
    Font font;
    font.glyphs.fill(1);
    for (std::size_t g = 0; g < std::size(glyph_rows); ++g)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                font.glyphs[g * 25 + r * 5 + c] = glyph_rows[g][r] >> (4 - c) & 1;
    font.translation.fill(unknown_glyph);
    font.translation[micro_slot] = 57;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const unsigned char c = characters[i];
        // These two read as assertions on purpose: they are the game's messages
        // word for word, and the tests match them so.
        if (c >= 128) fail("assertion failed: c.is_ascii()");
        if (font.translation[c] != unknown_glyph) fail("assertion failed: translation[idx] == 255");
        font.translation[c] = i;
    }
    return font;
}
