// Scaled, mirrored and recoloured copies.
#include <random>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap_reference.h"
#include "support.h"

namespace {

// Colour for pixels nothing has written; the helpers below report it as -1.
constexpr uint32_t untouched = 0x00DEAD00;

// The destination is filled with the marker, so each written pixel shows up as a change.
Bitmap blank(uint64_t w, uint64_t h) { return filled(w, h, untouched); }

// The source columns shown along a destination row, -1 where nothing was written.
std::vector<int> columns_shown(const Bitmap& dst, int32_t y, int32_t from, int32_t to) {
    std::vector<int> out;
    for (int32_t x = from; x <= to; ++x) {
        const uint32_t p = get_pixel(dst, x, y);
        // For the numbered source, the low byte of a pixel is its source column; a pixel equal to
        // the marker becomes -1.
        out.push_back(p == untouched ? -1 : int(p & 0xFF));
    }
    return out;
}

// Like columns_shown, but walks down destination column x and reads bits 8 to 15, where the
// numbered source keeps its row.
std::vector<int> rows_shown(const Bitmap& dst, int32_t x, int32_t from, int32_t to) {
    std::vector<int> out;
    for (int32_t y = from; y <= to; ++y) {
        const uint32_t p = get_pixel(dst, x, y);
        out.push_back(p == untouched ? -1 : int(p >> 8 & 0xFF));
    }
    return out;
}

// Turns a brace list into a vector so it can be compared inside EXPECT_EQ, whose macro arguments
// cannot be bare brace lists.
std::vector<int> sequence(std::initializer_list<int> v) { return v; }

}  // namespace

// At scale 1, destination column j shows source column j - 1 for j >= 1. Column 0 therefore
// appears twice, column 15 never, and the 17th column stays untouched; a mirror gives the same
// list reversed. Cut on the left at x = -5, the list starts where column 5 of an uncut copy would.
// Cut on the right at x = 250, columns 250 to 255 show 0, 0, 1, 2, 3, 4, or 4 down to 0, 0 when
// mirrored.
TEST(Scaled, ColumnSequences) {
    struct Case {
        float scale_x;
        int32_t x;
        int32_t from, to;  // destination columns looked at
        std::vector<int> shown;
    };
    const Bitmap src = numbered(16, 16);
    const Case cases[] = {
        {1, 0, 0, 16, sequence({0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1})},
        {-1, 0, 0, 16, sequence({14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, -1})},
        {1, -5, 0, 11, sequence({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1})},
        {-1, -5, 0, 11, sequence({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, -1})},
        {-1, 250, 249, 255, sequence({-1, 4, 3, 2, 1, 0, 0})},
        {1, 250, 249, 255, sequence({-1, 0, 0, 1, 2, 3, 4})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale_x << " at x " << c.x);
        // The destination is 208 rows high, and scale_y 1 at y = 3 puts source rows 0 to 14 on
        // destination rows 3 to 18.
        Bitmap dst = blank(256, 208);
        draw_scaled(src, dst, c.x, 3, c.scale_x, 1);
        EXPECT_EQ(columns_shown(dst, 4, c.from, c.to), c.shown);
        // Column max(x, 0) + 1 lies inside the drawn span in every case. The row read from bits 8
        // to 15 does not depend on the horizontal mirror.
        EXPECT_EQ(get_pixel(dst, std::max(c.x, 0) + 1, 3) >> 8 & 0xFF, 0u);  // row 0 twice
        EXPECT_EQ(get_pixel(dst, std::max(c.x, 0) + 1, 4) >> 8 & 0xFF, 0u);
        EXPECT_EQ(get_pixel(dst, std::max(c.x, 0) + 1, 18) >> 8 & 0xFF, 14u);
        EXPECT_EQ(get_pixel(dst, std::max(c.x, 0) + 1, 19), untouched);
    }
}

// Cut five rows at the top, the first visible row shows source row 4, just as a copy cut five
// columns on the left shows column 4 first. The mirrored columns along row 0 stay complete.
TEST(Scaled, RowsClippedAboveWithMirroredColumns) {
    const Bitmap src = numbered(16, 16);
    Bitmap dst = blank(256, 208);
    draw_scaled(src, dst, 20, -5, -1, 1);
    EXPECT_EQ(rows_shown(dst, 20, 0, 11), sequence({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1}));
    EXPECT_EQ(columns_shown(dst, 0, 20, 35),
              sequence({14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));

    Bitmap flipped = blank(256, 208);
    // Flipped vertically and cut above, the rows show the tail of the reversed list: 9 down to 0,
    // then 0 again.
    draw_scaled(src, flipped, 0, -5, 1, -1);
    EXPECT_EQ(rows_shown(flipped, 0, 0, 11), sequence({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, -1}));
}

// At scale 16, destination position j shows source j * 4080 >> 16 on both axes; for example, j =
// 17 gives 69360 >> 16 = 1.
TEST(Scaled, SixteenfoldEnlargement) {
    const Bitmap src = numbered(16, 16);
    Bitmap dst = blank(256, 256);
    draw_scaled(src, dst, 0, 0, 16, 16);
    for (int32_t j = 0; j < 256; ++j) {
        EXPECT_EQ(get_pixel(dst, j, 0) & 0xFF, uint32_t(j * 4080 >> 16)) << j;
        EXPECT_EQ(get_pixel(dst, 0, j) >> 8 & 0xFF, uint32_t(j * 4080 >> 16)) << j;
    }
    // Source column 0 covers destination columns 0 to 16, while column 15 covers only 241 to 255:
    // 240 * 4080 >> 16 is 14 and 241 * 4080 >> 16 is 15.
    EXPECT_EQ(get_pixel(dst, 16, 0) & 0xFF, 0u);
    EXPECT_EQ(get_pixel(dst, 17, 0) & 0xFF, 1u);
    EXPECT_EQ(get_pixel(dst, 240, 0) & 0xFF, 14u);
    EXPECT_EQ(get_pixel(dst, 241, 0) & 0xFF, 15u);
    // The far corner takes source pixel (15, 15) with full alpha.
    EXPECT_EQ(get_pixel(dst, 255, 255), 0xFF000F0Fu);
}

// Each case must leave the destination unchanged. The cases are a scale too small to cover one
// pixel (16 * 0.0005), zero or NaN scales, a copy starting at the right or bottom edge, a copy
// ending exactly at the left or top edge (16 wide at -16, 32 wide at -32), and the most negative
// position.
TEST(Scaled, NothingDrawn) {
    struct Case {
        int32_t x, y;
        float scale_x, scale_y;
    };
    const Bitmap src = numbered(16, 16);
    for (Case c :
         {Case{0, 0, 0.0005f, 1}, Case{0, 0, -0.0005f, 1}, Case{0, 0, 1, 0.0005f}, Case{0, 0, 0, 0},
          Case{256, 0, 1, 1}, Case{0, 208, 1, 1}, Case{-16, 0, 1, 1}, Case{0, -16, -1, 1},
          Case{-32, 0, 2, 1}, Case{INT32_MIN, INT32_MIN, 1, 1}, Case{0, 0, std::nanf(""), 1}}) {
        Bitmap dst = blank(256, 208);
        draw_scaled(src, dst, c.x, c.y, c.scale_x, c.scale_y);
        // Compares the whole store, so a write anywhere fails the case.
        EXPECT_EQ(dst.store, blank(256, 208).store) << c.x << ", " << c.y << " scale " << c.scale_x;
    }
    Bitmap dst = blank(256, 208);
    // An empty source also draws nothing.
    draw_scaled(new_bitmap(0, 0), dst, 0, 0, 1, 1);
    EXPECT_EQ(dst.store, blank(256, 208).store);
}

// Destination rows are 300 pixels apart but only 256 wide. The copy at (250, 200) scaled by two
// would reach x = 282 and y = 232, so only the 6 by 8 corner inside the bitmap may change, and the
// 44 padding pixels of each row must keep the marker.
TEST(Scaled, PaddedStride) {
    const Bitmap src = numbered(16, 16);
    std::vector<uint32_t> memory(300 * 208, untouched);
    Bitmap dst = borrow_bitmap(memory.data(), memory.size(), 256, 208, 300);
    draw_scaled(src, dst, 250, 200, 2, 2);
    for (int32_t y = 0; y < 208; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            const bool inside = x >= 250 && x < 256 && y >= 200;
            ASSERT_EQ(memory[y * 300 + x] != untouched, inside) << x << ", " << y;
        }
    // Pixel (255, 207) lies (5, 7) from the copy's origin; it should hold source column 2 in the
    // low byte and row 3 in the next.
    EXPECT_EQ(memory[207 * 300 + 255],
              0xFF000302u);  // (5 * 32752 >> 16, 7 * 32752 >> 16) at scale 2
}

// Compares draw_scaled with reference::scaled_placement over 400 random sources, scales and
// positions; the fixed seed makes every round repeatable.
TEST(Scaled, MatchesPlainModel) {
    std::mt19937 rng(1);
    for (int round = 0; round < 400; ++round) {
        Bitmap src = new_bitmap(1 + rng() % 40, 1 + rng() % 40);
        reference::randomise(src, rng);
        const float scales[] = {1, -1, 2, -2, 16, 0.5f, -0.37f, 3.3f, 0.01f, -7.9f};
        const float sx = scales[rng() % 10], sy = scales[rng() % 10];
        const int32_t x = int32_t(rng() % 400) - 200, y = int32_t(rng() % 400) - 200;
        // Some destinations wider than the rows whose source columns come from a table.
        const uint64_t width = round % 4 == 0 ? 300 : 100;
        // Rows carry 20 pixels of padding. Comparing the whole memory, padding included, checks
        // that no write lands outside the 90 rows of width pixels.
        std::vector<uint32_t> memory((width + 20) * 90, untouched), expect = memory;
        Bitmap dst = borrow_bitmap(memory.data(), memory.size(), width, 90, width + 20);
        Bitmap model = borrow_bitmap(expect.data(), expect.size(), width, 90, width + 20);
        draw_scaled(src, dst, x, y, sx, sy);
        // The model writes a placed pixel only when its alpha byte is non-zero (p >= 0x01000000),
        // so source pixels with zero alpha are expected to leave the marker in place.
        reference::scaled_placement(src, model, x, y, sx, sy,
                                    [&](int32_t X, int32_t Y, int32_t u, int32_t v) {
                                        const uint32_t p = get_pixel(src, u, v);
                                        if (p >= 0x01000000) set_pixel(model, X, Y, p);
                                    });
        // ASSERT stops at the first differing round, and the message gives that round's position
        // and scales.
        ASSERT_EQ(memory, expect) << "round " << round << ": " << x << ", " << y << " scale " << sx
                                  << ", " << sy;
    }
}

// Sources of 32768 pixels or more on an axis, where positions pass 2^31 in
// 1/65536 pixels: every placed pixel still comes from inside the source.
TEST(Scaled, WideAndTallSources) {
    // Each case spans more than 32768 pixels on one axis, at scale 1.625 or 0.5, mirrored or cut
    // on the left or top. Both the plain and the lit copy are checked against their reference
    // models.
    struct Case {
        uint64_t src_w, src_h, dst_w, dst_h;
        int32_t x, y;
        float scale_x, scale_y;
    };
    const Case cases[] = {
        {40000, 1, 65000, 1, 0, 0, 1.625f, 1},      {40000, 1, 65000, 1, 0, 0, -1.625f, 1},
        {40000, 1, 65000, 1, -30000, 0, 1.625f, 1}, {1, 40000, 1, 65000, 0, 0, 1, 1.625f},
        {1, 40000, 1, 65000, 0, -1000, 1, -1.625f}, {70000, 1, 300, 1, -34800, 0, 0.5f, 1},
    };
    // A 1 by 1 bitmap serves as both light maps for the lit draws, with a white tint and zero
    // offsets.
    const Bitmap no_light = new_bitmap(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.src_w) + " by " + std::to_string(c.src_h) + " at " +
                     std::to_string(c.scale_x) + ", " + std::to_string(c.scale_y));
        // Source pixel i along its row or column holds i.
        Bitmap src = new_bitmap(c.src_w, c.src_h);
        // Indices stay below 70000, so each fits in the low 24 bits and the alpha byte stays 0xFF.
        for (std::size_t i = 0; i < src.store.size(); ++i) src.store[i] = 0xFF000000 | uint32_t(i);
        Bitmap dst = blank(c.dst_w, c.dst_h), lit = blank(c.dst_w, c.dst_h);
        Bitmap model = blank(c.dst_w, c.dst_h), lit_model = blank(c.dst_w, c.dst_h);
        draw_scaled(src, dst, c.x, c.y, c.scale_x, c.scale_y);
        draw_scaled_lit(src, lit, c.x, c.y, c.scale_x, c.scale_y, 0xFFFFFFFF, no_light, no_light, 0,
                        0);
        reference::scaled_placement(src, model, c.x, c.y, c.scale_x, c.scale_y,
                                    [&](int32_t X, int32_t Y, int32_t u, int32_t v) {
                                        set_pixel(model, X, Y, get_pixel(src, u, v));
                                    });
        reference::draw_scaled_lit(src, lit_model, c.x, c.y, c.scale_x, c.scale_y, 0xFFFFFFFF,
                                   no_light, no_light, 0, 0);
        EXPECT_EQ(dst.store, model.store);
        EXPECT_EQ(lit.store, lit_model.store);
    }
    // 40000 wide at 1.625: step 40000, so column 53688 shows 53688 * 40000 >> 16.
    Bitmap src = new_bitmap(40000, 1);
    for (uint32_t i = 0; i < 40000; ++i) src.store[i] = 0xFF000000 | i;
    Bitmap dst = blank(65000, 1);
    draw_scaled(src, dst, 0, 0, 1.625f, 1);
    // 53688 is the first column whose position, 53688 * 40000, passes 2^31 (53687 * 40000 is
    // 2147480000); it must still show column 32768.
    EXPECT_EQ(get_pixel(dst, 53688, 0), 0xFF000000u | 32768);
    // The last column maps to 64999 * 40000 >> 16 = 39672, still inside the 40000-column source.
    EXPECT_EQ(get_pixel(dst, 64999, 0), 0xFF000000u | 39672);
}

// Variants 0 to 4 of a 4 by 1 source are drawn mirrored. Source column 3 has zero alpha and is
// never placed, and the expected leftmost pixel is the same for every variant.
TEST(Scaled, Variants) {
    Bitmap src = new_bitmap(4, 1);
    src.store = {0xFFFFDCB9, 0x80E9BE93, 0xFF123456, 0x00FFDCB9};
    struct Case {
        uint32_t variant, first, second;
    };
    for (Case c :
         {Case{0, 0x3F372E, 0x3A2F24}, Case{1, 0xBA1102, 0x681102}, Case{2, 0x096509, 0x224202},
          Case{3, 0x2211B7, 0x221168}, Case{4, 0xDCAF00, 0xB57C41}}) {
        Bitmap dst = blank(4, 1);
        draw_scaled_variant(src, dst, 0, 0, -1, 1,
                            c.variant);  // mirrored: 0, 0, 1, 2 is 2, 1, 0, 0
        // Columns 2 and 3 both take source column 0, so both expect the value first.
        EXPECT_EQ(dst.store, (std::vector<uint32_t>{0x00123456, c.second, c.first, c.first}))
            << c.variant;
    }
    Bitmap dst = blank(4, 1);
    // With every source pixel at zero alpha, variant 2 writes nothing.
    src.store = {0x00FFDCB9, 0x00FFDCB9, 0x00FFDCB9, 0x00FFDCB9};
    draw_scaled_variant(src, dst, 0, 0, 1, 1, 2);
    EXPECT_EQ(dst.store, blank(4, 1).store);
}

// Only variants 0 to 4 exist, so index 5 stops the program with a bounds message, even where
// nothing would be placed.
TEST(Scaled, VariantOutOfRange) {
    const Bitmap src = numbered(16, 16);
    Bitmap dst = blank(256, 208);
    EXPECT_FATAL(draw_scaled_variant(src, dst, 0, 0, 1, 1, 5),
                 "index out of bounds: the len is 5 but the index is 5");
    EXPECT_FATAL(draw_scaled_variant(src, dst, 1000, 0, 1, 1, 5),  // even where nothing is placed
                 "index out of bounds: the len is 5 but the index is 5");
    // A zero horizontal scale returns before the variant is looked up: no Fatal is thrown, so
    // VELD_AS_PROGRAM exits with 0.
    EXPECT_EXIT(VELD_AS_PROGRAM(draw_scaled_variant(src, dst, 0, 0, 0, 1, 5)),
                ::testing::ExitedWithCode(0), "");
}
