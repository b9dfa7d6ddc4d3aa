// The committed assets, read through the game's own loaders, hold what the
// program relies on: sizes, the skin keys of the player, an enemy body over
// its hit box in both facings and no wider, a level with floors under the
// fixed positions and closed all round, and a start that shows the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap/screen.h"
#include "game/game.h"
#include "game/tilemap/tilemap.h"

namespace {

bool opaque(const Bitmap& b, uint64_t x, uint64_t y) {
    return b.pixels()[y * b.stride + x] >> 24 != 0;
}

// The source column that a 16-wide frame drawn at scale 1 or -1 shows in
// destination column d (the 16.16 stepping of the scaled copies).
uint64_t shown_column(int d, bool mirrored) {
    const int64_t step = 4095 * 16;
    return uint64_t(mirrored ? ((15 - d) * step) >> 16 : (d * step) >> 16);
}
uint64_t shown_row(int d, uint64_t height) {
    const int64_t step = int64_t(65535 / height) * int64_t(height);
    return uint64_t((d * step) >> 16);
}

struct Tile {
    uint32_t kind;
    int32_t x, y;
};
constexpr Tile tile_table[20] = {
    {1, 32, 0},    {2, 32, 32},   {3, 32, 64},   {4, 32, 96},    {5, 32, 128},
    {6, 128, 0},   {7, 128, 32},  {8, 128, 64},  {9, 128, 96},   {10, 128, 128},
    {11, 32, 16},  {12, 32, 48},  {13, 32, 80},  {14, 32, 112},  {15, 32, 144},
    {16, 128, 16}, {17, 128, 48}, {18, 128, 80}, {19, 128, 112}, {20, 128, 144},
};

}  // namespace

TEST(Content, TileSheetHoldsTwentyTiles) {
    const Bitmap sheet = load_bitmap("assets/level_tiles_8x8.png");
    ASSERT_GE(sheet.width, 136u);
    ASSERT_GE(sheet.height, 152u);
    for (const Tile& t : tile_table) {
        int covered = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                covered += opaque(sheet, uint64_t(t.x + x), uint64_t(t.y + y));
        if (t.kind <= 10)
            EXPECT_EQ(covered, 64) << "solid kind " << t.kind << " fills its cell";
        else
            EXPECT_GE(covered, 24) << "deadly kind " << t.kind << " shows";
    }
}

TEST(Content, PlayerFramesShowBothSkinKeys) {
    const Bitmap sheet = load_bitmap("assets/sprite/spritesheet_animation.png");
    ASSERT_GE(sheet.width, 128u);
    ASSERT_GE(sheet.height, 116u);
    const Player player = build_player(sheet);
    for (const Animation* animation :
         {&player.idle, &player.run, &player.air, &player.death, &player.victory}) {
        for (const Bitmap& frame : animation->frames) {
            bool first = false, second = false;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const uint32_t p =
                        frame.pixels()[shown_row(y, 16) * frame.stride + shown_column(x, false)];
                    if (p >> 24 == 0) continue;
                    first |= (p & 0xFFFFFF) == 0xFFDCB9;
                    second |= (p & 0xFFFFFF) == 0xE9BE93;
                }
            EXPECT_TRUE(first && second) << "a frame of " << animation->frames.size();
        }
    }
}

TEST(Content, EnemyBodyCoversItsHitBoxBothWays) {
    const Bitmap sheet = load_bitmap("assets/sprite/enemy_sprite.png");
    ASSERT_GE(sheet.width, 128u);
    ASSERT_GE(sheet.height, 32u);
    const std::array<Animation, 4> rows = build_enemy_animations(sheet);
    const Animation& shown = rows[1];  // the row at y = 16
    ASSERT_EQ(shown.frames.size(), 8u);
    for (std::size_t i = 0; i < shown.frames.size(); ++i)
        for (bool mirrored : {false, true})
            for (int y = 1; y <= 6; ++y)
                for (int x = 1; x <= 6; ++x)
                    EXPECT_TRUE(opaque(shown.frames[i], shown_column(x, mirrored), shown_row(y, 8)))
                        << "frame " << i << (mirrored ? " mirrored" : "") << " at (" << x << ", "
                        << y << ")";

    // And no wider than that needs: the body stays within the source columns
    // that the hit box shows in one facing or the other.
    uint64_t first = 15, last = 0;
    for (bool mirrored : {false, true})
        for (int x = 1; x <= 6; ++x) {
            first = std::min(first, shown_column(x, mirrored));
            last = std::max(last, shown_column(x, mirrored));
        }
    for (std::size_t i = 0; i < shown.frames.size(); ++i)
        for (uint64_t y = 0; y < 8; ++y)
            for (uint64_t x = 0; x < 16; ++x) {
                if (x >= first && x <= last) continue;
                EXPECT_FALSE(opaque(shown.frames[i], x, y))
                    << "frame " << i << " at (" << x << ", " << y << ")";
            }
}

TEST(Content, MaskPicturesFitTheirPlaces) {
    for (const char* colour : {"red", "green", "blue"}) {
        const std::string base = std::string("assets/sprites/") + colour;
        const Bitmap scene = load_bitmap(base + "_mask_in_scene.png");
        EXPECT_EQ(scene.width, 16u);
        EXPECT_EQ(scene.height, 16u);
        for (const char* icon : {"_mask_in_bag.png", "_mask_in_bag_activated.png"}) {
            const Bitmap b = load_bitmap(base + icon);
            EXPECT_LE(b.width, 16u) << base + icon;
            EXPECT_LE(b.height, 12u) << base + icon << " stays above its hint";
        }
    }
    for (const char* hint : {"red-r", "green-g", "blue-b", "red-b", "green-a", "blue-x"}) {
        const Bitmap b = load_bitmap(std::string("assets/sprites/") + hint + ".png");
        EXPECT_LE(b.width, 16u) << hint;
        EXPECT_LE(b.height, 16u) << hint << " ends above the screen's bottom";
    }
    const Bitmap king = load_bitmap("assets/sprites/king_mask_in_scene.png");
    EXPECT_EQ(king.width, 16u);
    EXPECT_EQ(king.height, 16u);
    load_bitmap("assets/sprites/bag.png");
}

TEST(Content, BackgroundsFillTheFrame) {
    for (int i = 1; i <= 5; ++i) {
        const Bitmap layer = load_bitmap("assets/backgrounds/" + std::to_string(i) + ".png");
        ASSERT_GE(layer.width, screen_width);
        ASSERT_GE(layer.height, 116 + screen_height);
        bool sky_clear = true, sky_filled = true;
        for (uint64_t x = 0; x < layer.width; ++x) {
            sky_clear &= !opaque(layer, x, 116);
            for (uint64_t y = 116; y < 116 + screen_height; ++y) sky_filled &= opaque(layer, x, y);
        }
        if (i == 1)
            EXPECT_TRUE(sky_filled) << "the farthest layer covers the frame";
        else
            EXPECT_TRUE(sky_clear) << "layer " << i << " lets the sky through";
        // Copies stand side by side, and a copy at scale 1 never shows its last
        // column: the silhouette steps from the next-to-last column to the first
        // no more than it steps anywhere between columns two apart.
        auto top = [&](uint64_t x) {
            uint64_t y = 0;
            while (y < layer.height && !opaque(layer, x, y)) ++y;
            return int(y);
        };
        int roughest = 0;
        for (uint64_t x = 0; x + 2 < layer.width; ++x)
            roughest = std::max(roughest, std::abs(top(x) - top(x + 2)));
        EXPECT_LE(std::abs(top(layer.width - 2) - top(0)), roughest)
            << "layer " << i << " tiles seamlessly";
    }
}

TEST(Content, LevelHoldsTheFixedPositions) {
    const TileMap map = load_tile_map("assets/level0.txt");
    ASSERT_GE(map.width, 334u);
    ASSERT_GE(map.height, 274u);
    const Bitmap sheet = load_bitmap("assets/level_tiles_8x8.png");
    const TileSet tiles = build_tile_set(sheet);
    auto flags = [&](float x, float y, uint32_t colour) {
        return tile_flags_at(map, x, y, tiles.flags, tiles.colours, colour);
    };
    // Something standing with its bottom edge at `bottom` finds a floor within
    // a cell below, and no deadly tile where it stands.
    auto floor_under = [&](float x0, float x1, float bottom) {
        bool floor = false;
        for (float x = x0; x < x1; x += 1) {
            floor |= (flags(x, bottom + 1, colour_none) & tile_solid) != 0;
            EXPECT_EQ(flags(x, bottom, colour_none) & (tile_solid | tile_deadly), 0u)
                << x << ", " << bottom;
        }
        return floor;
    };
    EXPECT_TRUE(floor_under(2203, 2213, 2127)) << "the start: standing at y 2112";
    EXPECT_TRUE(floor_under(2652, 2668, 2183)) << "the red mask";
    EXPECT_TRUE(floor_under(2037, 2053, 1887)) << "the green mask";
    EXPECT_TRUE(floor_under(2503, 2519, 1887)) << "the blue mask";
    EXPECT_TRUE(floor_under(2618, 2634, 2127)) << "the king mask";
    EXPECT_TRUE(floor_under(2263, 2279, 2183)) << "the enemy";

    // The enemy turns at walls that are solid for green on both sides of its row.
    auto wall = [&](float x, float step) {
        for (; x >= 0 && x < 8.0f * map.width; x += step)
            if (flags(x, 2176, colour_green) & tile_solid) return true;
        return false;
    };
    EXPECT_TRUE(wall(2263, -1));
    EXPECT_TRUE(wall(2270, 1));

    // With no colour, every gated tile is gone: even then the cells reachable
    // from the start never reach the map's edge, so nothing falls out for ever.
    std::vector<bool> seen(std::size_t(map.width) * map.height);
    std::deque<std::pair<uint32_t, uint32_t>> todo{{2205 / 8, 2120 / 8}};
    seen[std::size_t(todo.front().second) * map.width + todo.front().first] = true;
    bool escaped = false;
    while (!todo.empty()) {
        const auto [c, r] = todo.front();
        todo.pop_front();
        if (c == 0 || r == 0 || c + 1 == map.width || r + 1 == map.height) {
            escaped = true;
            break;
        }
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const uint32_t nc = c + uint32_t(dc), nr = r + uint32_t(dr);
            const std::size_t i = std::size_t(nr) * map.width + nc;
            if (seen[i] || (flags(8.0f * nc, 8.0f * nr, colour_none) & tile_solid)) continue;
            seen[i] = true;
            todo.push_back({nc, nr});
        }
    }
    EXPECT_FALSE(escaped);
}

// The first screen, unlit, as the game draws it once the camera has settled
// on the player standing at the start. Away from the player the light leaves
// the backgrounds below 6 % grey and a tile at 47/256 of its colour, so only
// pale tiles (and the player) pass 12 % grey: the share of the frame that
// does is what shows the way. The level without its lamp stones showed 1.75 %
// there, a screen nearly black in which nothing marked where to go; the way
// must show at least twice that.
TEST(Content, StartShowsTheWayUnlit) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Game game = create_game();
    game.audio.reset();
    Bitmap frame = new_bitmap(screen_width, screen_height);
    for (int i = 0; i < 90; ++i) update_frame(game, 1.0f / 60, frame);
    ASSERT_EQ(game.active_colour, colour_none);

    int bright = 0;
    for (uint64_t y = 0; y < frame.height; ++y)
        for (uint64_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixels()[y * frame.stride + x];
            const double luma =
                0.2126 * (p >> 16 & 0xFF) + 0.7152 * (p >> 8 & 0xFF) + 0.0722 * (p & 0xFF);
            bright += luma > 0.12 * 255;
        }
    EXPECT_GE(double(bright) / double(frame.width * frame.height), 2 * 0.0175);
}

TEST(Content, LevelFileIsInItsPlainForm) {
    std::ifstream in("assets/level0.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last row ends with a line feed";
    bool digit_before = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',')
            ASSERT_TRUE(digit_before) << "a value before every comma, byte " << i;
        else if (c == '\n')
            ASSERT_FALSE(digit_before) << "a comma after every value, byte " << i;
        else
            ASSERT_TRUE(c >= '0' && c <= '9') << "only digits, commas and line feeds, byte " << i;
        digit_before = c >= '0' && c <= '9';
    }
}
