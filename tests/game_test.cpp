/*
 * Tests the pieces a game is built from and the resets between lives: glow maps, the tile set,
 * animations cut from sprite sheets, the starting values, respawning from a checkpoint, mask
 * cloning and animation stepping. The sheets come from numbered, and the checks read each cut
 * pixel as opaque with y in the second byte and x in the low byte, so a pixel's value names the
 * sheet position it was cut from.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "world_fixture.h"

namespace {

// Reads the low 24 bits at (x, y) of a 256-wide map; .at throws if the point lies outside the
// store.
uint32_t glow(const Bitmap& map, int x, int y) {
    return map.store.at(std::size_t(y) * 256 + x) & 0xFFFFFF;
}

TEST(GlowMaps, ValuesAtThePixels) {
    // Values past 255 show that a glow value spans the three low bytes rather than one channel.
    // The light keeps its peak, 384, at 129, 136 and 144 and is 0 by x 16; the ambient peak, 150,
    // is 0 by y 72.
    const Bitmap light = build_glow_map(1.2f, 384);
    const Bitmap ambient = build_glow_map(5.0f, 150);
    ASSERT_EQ(light.width, 256u);
    ASSERT_EQ(light.height, 256u);
    const struct {
        const Bitmap& map;
        int x, y;
        uint32_t v;
    } cases[] = {
        {light, 136, 136, 384},   {light, 128, 128, 369},   {light, 136, 104, 355},
        {light, 17, 136, 31},     {light, 16, 136, 0},      {light, 0, 0, 0},
        {light, 255, 255, 0},     {light, 129, 129, 384},   {light, 144, 144, 384},
        {light, 145, 136, 376},   {ambient, 136, 136, 150}, {ambient, 128, 128, 126},
        {ambient, 136, 104, 103}, {ambient, 136, 88, 44},   {ambient, 136, 72, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (&c.map == &light ? "light " : "ambient ") << c.x << ", " << c.y);
        EXPECT_EQ(glow(c.map, c.x, c.y), c.v);
    }
    for (uint32_t p : light.store) EXPECT_EQ(p >> 24, 0xFFu);  // every pixel written, opaque
}

TEST(TileSet, KindsFromTheTable) {
    // A 136 by 152 sheet gives 20 kinds of 8 by 8 tiles; store[0] and store[63] are each tile's
    // first and last pixels, at (x, y) and (x + 7, y + 7).
    const TileSet set = build_tile_set(numbered(136, 152));
    ASSERT_EQ(set.tiles.size(), 20u);
    ASSERT_EQ(set.colours.size(), 20u);
    ASSERT_EQ(set.flags.size(), 20u);
    const struct {
        int kind;
        uint32_t x, y, colour, flags;
    } cases[] = {
        {1, 32, 0, 0xFF000000, 1},     {2, 32, 32, 0xFFFF0000, 5},    {3, 32, 64, 0xFF0000FF, 17},
        {4, 32, 96, 0xFF00FF00, 9},    {5, 32, 128, 0xFFFFFF00, 1},   {6, 128, 0, 0xFF00FFFF, 1},
        {10, 128, 128, 0xFF7F00FF, 1}, {11, 32, 16, 0xFF000000, 2},   {12, 32, 48, 0xFFFF0000, 6},
        {13, 32, 80, 0xFF0000FF, 18},  {14, 32, 112, 0xFF00FF00, 10}, {18, 128, 80, 0xFF777777, 2},
        {20, 128, 144, 0xFF7F00FF, 2},
    };
    // In the cases shown the flags add up as bits: kinds up to 10 carry 1 and kinds from 11 carry
    // 2, plus 4 for red, 8 for green and 16 for blue, so red kind 2 has 5 and red kind 12 has 6.
    // Kinds 11 to 14 are cut 16 pixels below kinds 1 to 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Bitmap& tile = set.tiles[c.kind - 1];
        EXPECT_EQ(tile.width, 8u);
        EXPECT_EQ(tile.store[0], 0xFF000000 | c.y << 8 | c.x);
        EXPECT_EQ(tile.store[63], 0xFF000000 | (c.y + 7) << 8 | (c.x + 7));
        EXPECT_EQ(set.colours[c.kind - 1], c.colour);
        EXPECT_EQ(set.flags[c.kind - 1], c.flags);
    }
}

TEST(Construction, AnimationsCutFromTheSheets) {
    // Frames are 16 pixels apart along a row, frame i at x + 16 * i; frame times are 1/24, 1/4 and
    // 1/12 s as floats.
    const Player player = build_player(numbered(128, 116));
    const struct {
        const Animation& a;
        std::size_t frames;
        uint32_t x, y;
        float frame_time;
    } cases[] = {
        {player.idle, 1, 0, 0, 0.041666668f},
        {player.run, 8, 0, 16, 0.041666668f},
        {player.air, 2, 0, 80, 0.25f},
        {player.death, 1, 0, 32, 0.25f},
        {player.victory, 6, 0, 100, 0.083333336f},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.a.frames.size(), c.frames);
        EXPECT_EQ(c.a.frame_time, c.frame_time);
        for (std::size_t i = 0; i < c.frames; ++i)
            EXPECT_EQ(c.a.frames[i].store[0], 0xFF000000 | c.y << 8 | (c.x + 16 * i));
    }

    const auto rows = build_enemy_animations(numbered(128, 32));
    // The four enemy rows come back in sheet order y 8, 16, 24 and then 0; each has 8 frames of 16
    // by 8, the last at x 112 = 7 * 16.
    const uint32_t row_y[4] = {8, 16, 24, 0};
    for (std::size_t r = 0; r < 4; ++r) {
        ASSERT_EQ(rows[r].frames.size(), 8u);
        EXPECT_EQ(rows[r].frame_time, 0.041666668f);
        EXPECT_EQ(rows[r].frames[0].width, 16u);
        EXPECT_EQ(rows[r].frames[0].height, 8u);
        EXPECT_EQ(rows[r].frames[7].store[0], 0xFF000000 | row_y[r] << 8 | 112);
    }
    // create_enemies makes one enemy from the second row, y 16, whose frame 3 starts at x 48.
    const auto enemies = create_enemies(rows);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].animation.frames[3].store[0],
              0xFF000000 | 16 << 8 | 48);  // the row at y = 16
}

struct BagState {
    std::vector<uint32_t> bag;
    bool red, green, blue, king;  // in the scene
    uint32_t active;
    float x, y;
};

// Gathers the bag colours, which masks are in the scene, the active colour and the player's place
// for comparison with each respawn case.
BagState bag_state(const Game& game) {
    BagState s{};
    for (const Mask& m : game.bag.masks) s.bag.push_back(m.colour);
    s.red = game.masks[0].in_scene;
    s.green = game.masks[1].in_scene;
    s.blue = game.masks[2].in_scene;
    s.king = game.masks[3].in_scene;
    s.active = game.active_colour;
    s.x = game.player.position.x;
    s.y = game.player.position.y;
    return s;
}

// Respawning rebuilds the bag from the checkpoint's flags in the order red, blue, green, whatever
// order the masks were taken in, and leaves out of the scene just the flagged masks, with the king
// back in every case. With no checkpoint the bag is empty, every mask returns and the player
// starts at 2200, 2110 with no colour.
TEST(Respawn, FromTheCheckpoint) {
    const struct {
        std::optional<Checkpoint> checkpoint;
        std::vector<uint32_t> bag;
        bool red, green, blue;
        uint32_t active;
        float x, y;
    } cases[] = {
        // clang-format off
        {std::nullopt, {}, true, true, true, colour_none, 2200, 2110},
        {Checkpoint{{2040, 1880}, colour_green, true, true, false}, {colour_red, colour_green},
         false, false, true, colour_green, 2040, 1880},
        {Checkpoint{{10, 20}, colour_blue, true, true, true},
         {colour_red, colour_blue, colour_green}, false, false, false, colour_blue, 10, 20},
        {Checkpoint{{1, 2}, colour_blue, false, false, true}, {colour_blue}, true, true, false,
         colour_blue, 1, 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        Game game = test_game();
        // Collected green, blue, red, and mid-animation: all of it goes.
        for (int i : {1, 2, 0}) {
            game.bag.masks.push_back(clone_mask(game.masks[i]));
            game.masks[i].in_scene = false;
        }
        game.masks[3].in_scene = false;
        game.player.won = game.player.dead = game.player.on_ground = game.player.jumping = true;
        game.player.velocity = {12, 34};
        // Timers are set to values a respawn must overwrite: it restores 1.5 s for death and 2.5 s
        // for victory.
        game.death_timer = -0.01f;
        game.win_timer = 1;
        game.death_handled = true;
        game.camera = {5, 6};
        game.enemies[0].position.x = 100;
        game.enemies[0].facing_left = false;
        game.checkpoint = c.checkpoint;

        respawn_at_checkpoint(game);
        const BagState s = bag_state(game);
        EXPECT_EQ(s.bag, c.bag);
        EXPECT_EQ(s.red, c.red);
        EXPECT_EQ(s.green, c.green);
        EXPECT_EQ(s.blue, c.blue);
        EXPECT_TRUE(s.king);
        EXPECT_EQ(s.active, c.active);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_FALSE(game.player.won || game.player.dead || game.player.on_ground ||
                     game.player.jumping);
        EXPECT_FALSE(game.death_handled);
        EXPECT_EQ(game.death_timer, 1.5f);
        EXPECT_EQ(game.win_timer, 2.5f);
        // What a respawn leaves alone.
        EXPECT_EQ(game.player.velocity.x, 12);
        EXPECT_EQ(game.player.velocity.y, 34);
        EXPECT_EQ(game.camera.x, 5);
        EXPECT_EQ(game.checkpoint.has_value(), c.checkpoint.has_value());
        ASSERT_EQ(game.enemies.size(), 1u);
        EXPECT_EQ(game.enemies[0].position.x, 2263);
        EXPECT_EQ(game.enemies[0].position.y, 2176);
        EXPECT_TRUE(game.enemies[0].facing_left);
    }
}

TEST(Construction, InitialValues) {
    const Game game = test_game();
    EXPECT_EQ(game.player.position.x, 2200);
    EXPECT_EQ(game.player.position.y, 2110);
    EXPECT_EQ(game.player.velocity.x, 0);
    EXPECT_EQ(game.player.hit_min.x, 3);
    EXPECT_EQ(game.player.hit_max.y, 15);
    EXPECT_EQ(game.camera.x, 2000);
    EXPECT_EQ(game.draw_camera.y, 2000);
    EXPECT_TRUE(game.bag.masks.empty());
    EXPECT_EQ(game.bag.hud_position.y, 180);
    EXPECT_EQ(game.bag.slot_step, 16);
    for (const Mask& m : game.masks) EXPECT_TRUE(m.in_scene);
    EXPECT_FALSE(game.checkpoint);
    EXPECT_FALSE(game.audio);
    ASSERT_EQ(game.enemies.size(), 1u);
    const Enemy& e = game.enemies[0];
    EXPECT_EQ(e.colour, 0x0000FF00u);
    EXPECT_EQ(e.probe_max.x, 7);
    EXPECT_EQ(e.hit_min.x, 1);
    EXPECT_EQ(e.hit_max.y, 6);
}

// Changing the copy's scene pixel leaves the source's unchanged, so the clone has its own pixel
// store.
TEST(CloneMask, CopiesPixelsApart) {
    const Mask mask = test_mask({1, 2}, colour_red);
    Mask copy = clone_mask(mask);
    copy.scene.store[0] = 0;
    EXPECT_EQ(mask.scene.store[0], 0xFFFF0000);
    EXPECT_EQ(copy.bag.store, mask.bag.store);
    EXPECT_EQ(copy.position.y, 2);
    EXPECT_EQ(copy.colour, colour_red);
}

TEST(StepAnimation, AdvancesOnlyPastTheFrameTime) {
    const struct {
        float timer;
        float dt;
        uint64_t index;
        float after;
    } cases[] = {
        {0, 0.25f, 0, 0.25f},  // equal is not greater
        {0.25f, 0.03125f, 1, 0.03125f},
        {0, 0.75f, 2, 0.25f},  // two frames in one step
        {0, 1.0f, 3, 0.25f},
        {0.2f, 0, 0, 0.2f},
    };
    for (const auto& c : cases) {
        Animation a{std::vector<Bitmap>(4), 0, c.timer, 0.25f};
        step_animation(a, c.dt);
        EXPECT_EQ(a.index, c.index);
        EXPECT_EQ(a.timer, c.after);
    }
    // From the last of 3 frames, 0.25 + 0.125 passes the frame time and the index wraps to 0; a
    // single frame wraps to itself.
    Animation wrap{std::vector<Bitmap>(3), 2, 0.25f, 0.25f};
    step_animation(wrap, 0.125f);
    EXPECT_EQ(wrap.index, 0u);
    Animation single{std::vector<Bitmap>(1), 0, 0, 1.0f / 24};
    for (int i = 0; i < 100; ++i) step_animation(single, 1.0f / 30);
    EXPECT_EQ(single.index, 0u);
}

}  // namespace
