// Lit copies: the level arithmetic, the map samples and the gated blend.
#include <random>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap_reference.h"
#include "support.h"

namespace {

// Grey has 128 in each colour channel and warm_light 224, both with alpha 0xFF; the traced sums
// below use these channel values.
constexpr uint32_t grey = 0xFF808080, warm_light = 0xFFE0E0E0;

// One source pixel drawn by a one-sample copy at (10, 10) over maps placed at
// (0, 0), sampled at (14, 14); returns the destination pixel.
uint32_t one_sample(uint32_t p, uint32_t d, bool gated, uint32_t gate, uint32_t light, uint32_t a,
                    uint32_t w, bool scaled) {
    // The maps are uniform 32 by 32 bitmaps, so a sample taken anywhere inside them reads a or w.
    const Bitmap src = filled(1, 1, p), ambient = filled(32, 32, a), light_map = filled(32, 32, w);
    Bitmap dst = filled(32, 32, d);
    if (scaled)
        draw_scaled_lit_at(src, dst, 10, 10, 1, 1, gated, gate, light, ambient, light_map, 0, 0);
    else
        draw_lit_at(src, dst, 10, 10, gated, gate, light, ambient, light_map, 0, 0);
    // With scale 1, both copies put the single source pixel at (10, 10).
    return get_pixel(dst, 10, 10);
}

}  // namespace

// Traced for the first cases: light 384 scales warm_light's 224 to (384 * 224) >> 8 = 336, and
// grey's 128 becomes (128 * 336) >> 8 = 168 = 0xA8, with the result clamped to 0xFF as the bright
// case shows. With no light, the floor 47 gives (128 * 47) >> 8 = 23 = 0x17, and ambient 100 gives
// 50 = 0x32.
TEST(Lit, OneSampleValues) {
    struct Case {
        const char* what;
        uint32_t p, d;
        bool gated;
        uint32_t gate, light, a, w, expect;
    };
    // Only the low 16 bits of a map value count: 0xFF000180 reads as 0x180 = 384 and 0xFFFF0000 as
    // 0, which matches the first case.
    const Case cases[] = {
        {"light 384", grey, 0, false, 0, warm_light, 0, 384, 0x00A8A8A8},
        {"floor 47", grey, 0, false, 0, warm_light, 0, 0, 0x00171717},
        {"ambient above the floor", grey, 0, false, 0, warm_light, 100, 0, 0x00323232},
        {"black light", grey, 0, false, 0, 0xFF000000, 20, 384, 0x00171717},
        {"low 16 bits of the map", grey, 0, false, 0, warm_light, 0xFFFF0000, 0xFF000180,
         0x00A8A8A8},
        {"bright light clamps", 0xFFFFFFFF, 0, false, 0, 0xFFFFFFFF, 0, 0xFFFF, 0x00FFFFFF},
        {"alpha 1 is opaque", 0x01808080, 0x12345678, false, 0, warm_light, 0, 384, 0x00A8A8A8},
        {"alpha 0 is skipped", 0x00808080, 0x12345678, false, 0, warm_light, 0, 384, 0x12345678},
        // Gated: floor 15; (255 * 15) >> 8 = 14, then (0 * 1 + 14 * 255) >> 8 = 13.
        {"gated floor 15", 0xFFFFFFFF, 0, true, 0xFFFFFF, 0xFFFFFFFF, 0, 0, 0xFF0D0D0D},
        // Only green is shared: (0x56 * 32 + 0xA8 * 224) >> 8 = 0x9D.
        {"gated green", grey, 0x12345678, true, 0x00FF00, warm_light, 0, 384, 0xFF349D78},
        {"gated, nothing shared", grey, 0x12345678, true, 0xFF0000, 0xFF00FFFF, 0, 384, 0xFF345678},
        {"gated, transparent source", 0x00808080, 0x12345678, true, 0x00FF00, warm_light, 0, 384,
         0x12345678},
        {"gated, both full", 0xFFFFFFFF, 0xFFFFFFFF, true, 0xFFFFFF, 0xFFFFFFFF, 0, 0xFFFF,
         0xFFFFFFFF},
    };
    // Both copies must give the same pixel for every case. The expected values show ungated
    // results with alpha 0 and gated ones with alpha 0xFF; a source alpha of 0 leaves the
    // destination alone, and any other alpha draws it opaque.
    for (const Case& c : cases)
        for (bool scaled : {false, true})
            EXPECT_EQ(one_sample(c.p, c.d, c.gated, c.gate, c.light, c.a, c.w, scaled), c.expect)
                << c.what << (scaled ? " (scaled)" : " (unscaled)");
}

TEST(Lit, SampleCorner) {
    // The sample lies 4 right of and below the sprite's corner: x = map_x - 4
    // reads map column 0, x = map_x - 5 reads outside both maps.
    const Bitmap src = filled(2, 2, grey), ambient = filled(16, 16, 0),
                 light_map = filled(16, 16, 384);
    for (bool scaled : {false, true}) {
        Bitmap dst = new_bitmap(64, 64);
        const auto draw = [&](int32_t x, int32_t y) {
            if (scaled)
                draw_scaled_lit_at(src, dst, x, y, -1, 1, false, 0, warm_light, ambient, light_map,
                                   30, 20);
            else
                draw_lit_at(src, dst, x, y, false, 0, warm_light, ambient, light_map, 30, 20);
        };
        // The sample lies at x - map_x + 4 = 0 and y - map_y + 4 = 0, map point (0, 0), which
        // reads light 384 and gives 0xA8.
        draw(26, 16);
        // The sample column is 25 - 30 + 4 = -1, left of both maps, so only the floor is lit:
        // 0x17.
        draw(25, 40);
        // Here the sample row is 15 - 20 + 4 = -1, above the maps, and again only the floor shows.
        draw(40, 15);
        // Each check reads one pixel that lies inside the sprite drawn at that position.
        EXPECT_EQ(get_pixel(dst, 27, 17), 0x00A8A8A8u);
        EXPECT_EQ(get_pixel(dst, 26, 41), 0x00171717u);
        EXPECT_EQ(get_pixel(dst, 41, 16), 0x00171717u);
    }
}

TEST(Lit, PerPixelValues) {
    const Bitmap src = filled(4, 1, grey);
    // The green destination marks the columns the copy must not touch, 0, 1, 6 and 7.
    Bitmap dst = filled(8, 1, 0xFF00FF00);
    Bitmap ambient = filled(8, 1, 0), light_map = filled(8, 1, 0xFF000180);
    // The per-pixel copy shifts map values down by 2 before use, so 384 << 2 and 100 << 2 act like
    // the one-sample cases' light 384 and ambient 100, giving 0xA8 and 0x32.
    light_map.store[1] = 384 << 2;
    ambient.store[2] = 100 << 2;
    // Columns 0..3 at x = 2 sample map columns 1..4 with the maps at x = 1.
    draw_scaled_lit(src, dst, 2, 0, 1, 1, warm_light, ambient, light_map, 1, 0);
    // 96 from 0xFF000180: (96 * 224) >> 8 = 84, (128 * 84) >> 8 = 42.
    EXPECT_EQ(dst.store, (std::vector<uint32_t>{0xFF00FF00, 0xFF00FF00, 0x00A8A8A8, 0x00323232,
                                                0x002A2A2A, 0x002A2A2A, 0xFF00FF00, 0xFF00FF00}));
    // Outside the maps: floor 15, (128 * 15) >> 8 = 7.
    Bitmap far = filled(4, 1, 0xFFFFFFFF);
    // With the maps at x = 100, every source column samples left of them, and the white
    // destination is overwritten in full, alpha included.
    draw_scaled_lit(src, far, 0, 0, 1, 1, warm_light, ambient, light_map, 100, 0);
    EXPECT_EQ(far.store, std::vector<uint32_t>(4, 0x00070707));
}

TEST(Lit, MapIndexBeyondStore) {
    const Bitmap src = filled(1, 1, grey);
    std::vector<uint32_t> short_store(10, 384);
    // A 4 by 4 map with stride 4 needs 16 values but borrows only 10, so any sample at index 10 or
    // above hits the bounds check.
    const Bitmap broken = borrow_bitmap(short_store.data(), short_store.size(), 4, 4, 4);
    const Bitmap fine = filled(4, 4, 0);
    Bitmap dst = new_bitmap(8, 8);
    // Sample (3, 3) at stride 4 is index 3 * 4 + 3 = 15; broken is the light map here.
    EXPECT_FATAL(
        draw_lit_at(src, dst, 0, 0, false, 0, warm_light, fine, broken, 1, 1),  // sample (3, 3)
        "index out of bounds: the len is 10 but the index is 15");
    // The per-pixel copy at (2, 3), maps at the origin, reaches row 3, column 2, index 3 * 4 + 2 =
    // 14; broken is the ambient map here.
    EXPECT_FATAL(draw_scaled_lit(src, dst, 2, 3, 1, 1, warm_light, broken, fine, 0, 0),
                 "index out of bounds: the len is 10 but the index is 14");
    // A scale that is too small reads no map at all.
    EXPECT_EXIT(VELD_AS_PROGRAM(draw_scaled_lit_at(src, dst, 0, 0, 0, 1, false, 0, warm_light, fine,
                                                   broken, -3, -3)),
                ::testing::ExitedWithCode(0), "");
    // The destination is still all zero in this process after the failing and the zero-scale
    // copies.
    EXPECT_EQ(dst.store, std::vector<uint32_t>(64, 0));
}

// Both maps too short: the ambient map is read first, so its length is the one reported.
TEST(Lit, AmbientMapBeforeLightMap) {
    // Each map claims 6 by 1 with stride 6 but borrows only 3 or 5 values.
    std::vector<uint32_t> ambient_store(3, 150), light_store(5, 384);
    const Bitmap ambient = borrow_bitmap(ambient_store.data(), ambient_store.size(), 6, 1, 6);
    const Bitmap light = borrow_bitmap(light_store.data(), light_store.size(), 6, 1, 6);
    const Bitmap row = filled(6, 1, grey), dot = filled(1, 1, grey);
    Bitmap dst = new_bitmap(8, 8);
    // The row copy starts at column 0, and index 3 is the first read past the ambient map's 3
    // values; the light map still holds index 3.
    EXPECT_FATAL(draw_scaled_lit(row, dst, 0, 0, 1, 1, warm_light, ambient, light, 0, 0),
                 "index out of bounds: the len is 3 but the index is 3");
    // The one-sample copies sample map point (5, 0).
    EXPECT_FATAL(draw_lit_at(dot, dst, 1, 0, false, 0, warm_light, ambient, light, 0, 4),
                 "index out of bounds: the len is 3 but the index is 5");
    EXPECT_FATAL(
        draw_scaled_lit_at(dot, dst, 1, 0, 1, 1, true, 0xFF, warm_light, ambient, light, 0, 4),
        "index out of bounds: the len is 3 but the index is 5");
}

// Every lit copy against the plain per-pixel model, on random sources, maps
// (of their own sizes and strides, partly off-screen), positions and scales.
TEST(Lit, MatchesPlainModel) {
    // A fixed seed makes every round repeatable, and the trace below names the failing round.
    std::mt19937 rng(7);
    const float scales[] = {1, -1, 1, -1, 2, -2, 16, 0.5f, -0.37f, 3.3f, -7.9f};
    const auto any = [&](int32_t lo, int32_t hi) {
        // Returns a value from lo to hi inclusive.
        return lo + int32_t(rng() % uint32_t(hi - lo + 1));
    };
    const auto map = [&](std::vector<uint32_t>& memory) {
        // Each map gets its own size and a stride up to 3 wider than its width, so the copies must
        // skip row padding; its contents are full random words, high bits included.
        const uint64_t w = any(1, 300), h = any(1, 300), stride = w + any(0, 3);
        memory.resize(stride * h);
        for (uint32_t& v : memory) v = uint32_t(rng());
        return borrow_bitmap(memory.data(), memory.size(), w, h, stride);
    };
    for (int round = 0; round < 600; ++round) {
        const bool wide = round < 10;  // rows wider than the table of source columns
        Bitmap src = new_bitmap(wide ? 40 : any(1, 40), any(1, 40));
        reference::randomise(src, rng);
        std::vector<uint32_t> ambient_store, light_store;
        const Bitmap ambient = map(ambient_store), light_map = map(light_store);
        // Wide rounds alternate between 16 and -16 horizontally.
        const float sx = wide ? (round % 2 ? 16.0f : -16.0f) : scales[rng() % std::size(scales)];
        const float sy = scales[rng() % std::size(scales)];
        // The ranges reach well past every edge of the destination, so sprites often lie partly or
        // wholly off-screen.
        const int32_t x = wide ? any(-40, 0) : any(-150, 300), y = any(-150, 250);
        const int32_t map_x = any(-300, 260), map_y = any(-300, 210);
        const uint32_t light = uint32_t(rng()), gate = uint32_t(rng());
        const bool gated = rng() % 2;
        // Every wide round and every fifth round uses a 320-pixel destination, the rest 256; each
        // has 208 rows and 4 words of row padding.
        const uint64_t width = wide || round % 5 == 0 ? 320 : 256;
        std::vector<uint32_t> memory((width + 4) * 208), expect;
        // Random destination contents, copied into expect, so the copy and the model start from
        // the same pixels and any stray write shows as a difference.
        for (uint32_t& v : memory) v = uint32_t(rng());
        expect = memory;
        Bitmap dst = borrow_bitmap(memory.data(), memory.size(), width, 208, width + 4);
        Bitmap model = borrow_bitmap(expect.data(), expect.size(), width, 208, width + 4);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": at " << x << ", " << y << " scale " << sx << ", "
                     << sy << ", maps at " << map_x << ", " << map_y);

        // The three copies draw in turn over the same memory, so each later check also relies on
        // the earlier ones having matched; the ASSERTs end the test at the first mismatch.
        draw_scaled_lit(src, dst, x, y, sx, sy, light, ambient, light_map, map_x, map_y);
        reference::draw_scaled_lit(src, model, x, y, sx, sy, light, ambient, light_map, map_x,
                                   map_y);
        ASSERT_EQ(memory, expect) << "draw_scaled_lit";

        // The one-sample copies, with a sample point that often lies inside the maps.
        const int32_t sample_x = x - map_x + 4, sample_y = y - map_y + 4;
        const uint32_t a = get_pixel(ambient, sample_x, sample_y) & 0xFFFF;
        const uint32_t w = get_pixel(light_map, sample_x, sample_y) & 0xFFFF;
        const uint32_t floor = std::max(a, gated ? 15u : 47u);
        const auto one_sample = [&](int32_t X, int32_t Y, int32_t u, int32_t v) {
            const uint32_t p = get_pixel(src, u, v);
            // A pixel whose alpha byte is 0 is skipped, as in the "alpha 0 is skipped" case.
            if (p < 0x01000000) return;
            const uint32_t lit = reference::lit(p, floor, w, light);
            set_pixel(
                model, X, Y,
                gated ? reference::gated_blend(lit, get_pixel(model, X, Y), light, gate) : lit);
        };
        draw_scaled_lit_at(src, dst, x, y, sx, sy, gated, gate, light, ambient, light_map, map_x,
                           map_y);
        // The same one_sample closure serves both one-sample copies, so their models differ only
        // in where source pixels land.
        reference::scaled_placement(src, model, x, y, sx, sy, one_sample);
        ASSERT_EQ(memory, expect) << "draw_scaled_lit_at";

        draw_lit_at(src, dst, x, y, gated, gate, light, ambient, light_map, map_x, map_y);
        // Unscaled, source pixel (u, v) lands at (x + u, y + v).
        for (int32_t v = 0; v < int32_t(src.height); ++v)
            for (int32_t u = 0; u < int32_t(src.width); ++u) one_sample(x + u, y + v, u, v);
        ASSERT_EQ(memory, expect) << "draw_lit_at";
    }
}
