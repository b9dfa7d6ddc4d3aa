#include <gtest/gtest.h>

#include "bitmap/screen.h"
#include "game/background/background.h"
#include "support.h"
#include "world_fixture.h"

namespace {

// The first frame column, in frame row `row`, that a layer's copies light up.
int first_lit_column(const Bitmap& frame, int row) {
    for (int x = 0; x < int(frame.width); ++x)
        if (frame.store[std::size_t(row) * frame.stride + x]) return x;
    return -1;
}

// Layers whose columns 0 to 9 are opaque and the rest transparent, all but
// layer `shown` wholly transparent.
std::vector<Bitmap> marked_layers(std::size_t count, std::size_t shown, uint64_t width,
                                  uint64_t height) {
    std::vector<Bitmap> layers(count, filled(width, height, 0));
    for (uint64_t y = 0; y < height; ++y)
        for (uint64_t x = 0; x < 10; ++x) layers[shown].store[y * width + x] = 0xFFFFFFFF;
    return layers;
}

TEST(Backgrounds, ParallaxPositions) {
    const Bitmap dark = new_bitmap(256, 256);
    const struct {
        std::size_t layer;
        float camera_x;
        int first_copy;  // frame x of the copy that shows columns 0 to 9
    } cases[] = {
        {1, 2000, 120},  // -200 mod 320: copies at -200 and 120
        {1, 5000, 140},  // -500 mod 320 = -180: copies at -180 and 140
        {1, 0, 0},
        {1, -1000, 100},  // a negative camera: the first copy starts right of the edge
        {0, 2000, 0},     // the farthest layer never moves
        {0, -123456, 0},
        {4, 100, 280},  // -40: copies at -40 and 280, the marked columns out of view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layer << " at " << c.camera_x);
        const auto layers = marked_layers(5, c.layer, 320, 324);
        Bitmap frame = new_bitmap(screen_width, screen_height);
        draw_backgrounds(layers, frame, c.camera_x, 0xFF000000, dark, dark, 0, 0);
        const int shown = c.first_copy < int(screen_width) ? c.first_copy : -1;
        EXPECT_EQ(first_lit_column(frame, 0), shown);
        EXPECT_EQ(first_lit_column(frame, int(screen_height) - 1), shown);
    }
}

TEST(Backgrounds, LayerRowsStandStill) {
    // A 160-row layer whose row 116 is marked: the copies stand at y = -116 and
    // 44 whatever the camera, and the scale-1 sampling (which shows source row 0
    // twice) puts the marked row at frame rows 1 and 161.
    const Bitmap dark = new_bitmap(256, 256);
    std::vector<Bitmap> layers(1, filled(320, 160, 0));
    for (uint64_t x = 0; x < 320; ++x) layers[0].store[116 * 320 + x] = 0xFFFFFFFF;
    for (float camera_x : {0.0f, 777.0f, -50.0f}) {
        Bitmap frame = new_bitmap(screen_width, screen_height);
        draw_backgrounds(layers, frame, camera_x, 0xFF000000, dark, dark, 0, 0);
        for (int y = 0; y < int(screen_height); ++y)
            EXPECT_EQ(first_lit_column(frame, y) == 0, y == 1 || y == 161) << y;
    }
}

TEST(Backgrounds, AtMostSixLayers) {
    const Bitmap dark = new_bitmap(256, 256);
    Bitmap frame = new_bitmap(screen_width, screen_height);
    draw_backgrounds({}, frame, 0, 0xFF000000, dark, dark, 0, 0);
    const auto six = marked_layers(6, 5, 16, 16);
    draw_backgrounds(six, frame, 0, 0xFF000000, dark, dark, 0, 0);
    const auto seven = marked_layers(7, 0, 16, 16);
    EXPECT_FATAL(draw_backgrounds(seven, frame, 0, 0xFF000000, dark, dark, 0, 0),
                 "index out of bounds: the len is 6 but the index is 6");
}

}  // namespace
