// The built-in font and text drawing.
#include <string>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "bitmap_reference.h"
#include "support.h"

namespace {

// Colour for lit text and a marker for unwritten pixels; shadow pixels come out as 0.
constexpr uint32_t white = 0xFFFFFFFF, untouched = 0x00DEAD00;

Bitmap blank(uint64_t w, uint64_t h) { return filled(w, h, untouched); }

// The picture text draws: '#' lit, 'o' shadow, '.' untouched; rows from y.
std::vector<std::string> picture(const Bitmap& b, int32_t x, int32_t y, int32_t w, int32_t h) {
    std::vector<std::string> rows;
    for (int32_t r = y; r < y + h; ++r) {
        std::string row;
        for (int32_t c = x; c < x + w; ++c) {
            const uint32_t p = get_pixel(b, c, r);
            // Any other value becomes '?', which no expected picture contains.
            row += p == white ? '#' : p == 0 ? 'o' : p == untouched ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Draws text at (1, 1) on a 64 by 16 marker bitmap and returns w columns of six rows: five glyph
// rows plus the shadow row below them. The font is built once and reused across calls.
std::vector<std::string> drawn(std::string_view text, int32_t w = 24) {
    static const Font font = build_font();
    Bitmap b = blank(64, 16);
    draw_text(b, font, text, 1, 1, white);
    return picture(b, 1, 1, w, 6);
}

// A solid block with its shadow.
const std::vector<std::string> block = {"#####.", "#####o", "#####o", "#####o", "#####o", ".ooooo"};
// A character with nothing drawn still takes six columns: five for the glyph and one for the
// shadow.
const std::vector<std::string> nothing(6, "......");

// Joins six-row pictures side by side, one character cell after another; each picture must have
// six rows.
std::vector<std::string> beside(std::initializer_list<std::vector<std::string>> glyphs) {
    std::vector<std::string> rows(6);
    for (const auto& g : glyphs)
        for (int r = 0; r < 6; ++r) rows[r] += g[r];
    return rows;
}

}  // namespace

// translation maps a byte to a glyph index, with 255 for a byte that has no glyph. glyphs holds 25
// cells per glyph, five rows of five, at index g * 25 + r * 5 + c.
TEST(Font, Tables) {
    const Font font = build_font();
    EXPECT_EQ(font.translation['a'], 0u);
    EXPECT_EQ(font.translation['0'], 26u);
    EXPECT_EQ(font.translation[']'], 56u);
    EXPECT_EQ(font.translation[' '], 46u);
    // Upper-case letters have no entry here, even though drawing shows them with lower-case
    // glyphs, so the lowering happens when text is drawn.
    EXPECT_EQ(font.translation['A'], 255u);
    EXPECT_EQ(font.translation['+'], 255u);
    EXPECT_EQ(font.translation['\n'], 255u);
    EXPECT_EQ(font.translation[254], 57u);
    EXPECT_EQ(font.translation[255], 255u);
    const auto row = [&](int g, int r) {
        std::string s;
        for (int c = 0; c < 5; ++c) s += font.glyphs[g * 25 + r * 5 + c] ? '#' : '.';
        return s;
    };
    EXPECT_EQ(row(12, 0), "##.#.");  // m
    EXPECT_EQ(row(51, 2), "#.###");  // <
    EXPECT_EQ(row(57, 3), "####.");  // micro sign
    EXPECT_EQ(row(58, 0), "#####");
    EXPECT_EQ(row(255, 4), "#####");
}

// The character set given to build_font must be ASCII only and contain no repeated characters.
TEST(Font, BrokenCharacterSets) {
    EXPECT_FATAL(build_font("ab\xC2\xB5"), "assertion failed: c.is_ascii()");
    EXPECT_FATAL(build_font("abca"), "assertion failed: translation[idx] == 255");
}

TEST(Text, Glyphs) {
    // Shadows fall one right and below each lit cell, and lit cells cover them.
    // clang-format off
    EXPECT_EQ(drawn("i", 6), (std::vector<std::string>{".###..",
                                                       "..#oo.",
                                                       "..#o..",
                                                       "..#o..",
                                                       ".###..",
                                                       "..ooo."}));
    const std::vector<std::string> micro = {"#..#..",
                                            "#o.#o.",
                                            "#o.#o.",
                                            "####o.",
                                            "#oooo.",
                                            ".o...."};
    // clang-format on
    EXPECT_EQ(drawn("\u00B5", 6), micro);
    // U+00B5 and U+03BC both draw the micro glyph.
    EXPECT_EQ(drawn("\u03BC", 6), micro);
    // Each character without a glyph draws one block, whether it takes two, three or four bytes.
    EXPECT_EQ(drawn("\u00E9\u20AC\U0001F600", 19),
              beside({block, block, block, {".", ".", ".", ".", ".", "."}}));
    // '+' has no glyph and draws a block, and upper-case letters draw as lower-case.
    EXPECT_EQ(drawn("A+B", 18), beside({drawn("a", 6), block, drawn("b", 6)}));
    EXPECT_EQ(drawn("a b", 18), beside({drawn("a", 6), nothing, drawn("b", 6)}));
    // A line feed does not break the line; it draws a block in place.
    EXPECT_EQ(drawn("\n", 6), block);
    EXPECT_EQ(drawn("", 6), nothing);
}

// A truncated or stray sequence draws one block, and decoding resumes at the next byte: 'a', then
// E2 82 as one block, then 'z'.
TEST(Text, MalformedUtf8IsOneUnknownCharacter) {
    EXPECT_EQ(drawn("\xC3", 12), beside({block, nothing}));
    EXPECT_EQ(drawn("a\xE2\x82z", 18), beside({drawn("a", 6), block, drawn("z", 6)}));
    // Each stray continuation byte counts as its own unknown character.
    EXPECT_EQ(drawn("\x80\x80", 18), beside({block, block, nothing}));
    EXPECT_EQ(drawn("\xF0\x9F\x98", 12), beside({block, nothing}));
    EXPECT_EQ(drawn("\xC1\xB5", 12), beside({block, nothing}));  // an overlong "5"
}

TEST(Text, UpperCaseUsesLowerCaseGlyphs) {
    const Font font = build_font();
    Bitmap upper = blank(256, 208), lower = blank(256, 208);
    draw_text(upper, font, "U WON :)", 100, 50, 0xFF00FF00);
    draw_text(lower, font, "u won :)", 100, 50, 0xFF00FF00);
    EXPECT_EQ(upper.store, lower.store);
    // Guards against both draws producing nothing.
    EXPECT_NE(upper.store, blank(256, 208).store);
}

// Text near the edges draws exactly the part of it that lies inside, without
// wrapping, and never touches the padding of a row.
TEST(Text, ClipsToTheBitmap) {
    const Font font = build_font();
    struct Case {
        int32_t x, y;
    };
    // Each case is also drawn 20 pixels further in on a 300 by 250 bitmap where nothing is cut,
    // and the clipped draw must match that picture. At x = -200, the 16 characters of six columns
    // end at -104, so nothing lands.
    for (Case c : {Case{-3, 10}, Case{10, 205}, Case{240, -2}, Case{-200, 100}, Case{250, 204}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const std::string text = "hello #world* 42";
        Bitmap big = blank(300, 250);
        draw_text(big, font, text, c.x + 20, c.y + 20, white);
        std::vector<uint32_t> memory(300 * 208, untouched);
        Bitmap dst = borrow_bitmap(memory.data(), memory.size(), 256, 208, 300);
        draw_text(dst, font, text, c.x, c.y, white);
        for (int32_t y = 0; y < 208; ++y)
            for (int32_t x = 0; x < 300; ++x)
                ASSERT_EQ(memory[y * 300 + x], x < 256 ? get_pixel(big, x + 20, y + 20) : untouched)
                    << x << ", " << y;
    }
    // At y = 205 only glyph rows 0 to 2 and the shadows of rows 0 and 1 land.
    Bitmap dst = blank(256, 208);
    draw_text(dst, font, "i", 0, 205, white);
    EXPECT_EQ(picture(dst, 0, 205, 6, 3), (std::vector<std::string>{".###..", "..#oo.", "..#o.."}));
}
