#include <gtest/gtest.h>

#include "bitmap/screen.h"
#include "support.h"
#include "world_fixture.h"

namespace {

constexpr float dt = 1.0f / 30;

// The enemy's row is 272 (y 2176 to 2183); its start column is 282.
constexpr uint32_t enemy_row = 272;

Enemy fresh_enemy() { return create_enemies(test_game().enemy_animations)[0]; }

TEST(Enemy, WalksLeftFromTheStart) {
    const Game game = test_game();
    Enemy enemy = fresh_enemy();
    EXPECT_EQ(enemy.position.x, 2263);
    EXPECT_TRUE(enemy.facing_left);
    update_enemy(enemy, dt, game.tile_map, game.tile_set);
    EXPECT_EQ(enemy.position.x, 2263 + -50 * dt);
    EXPECT_NEAR(enemy.position.x, 2261.333f, 0.001f);
    EXPECT_EQ(enemy.position.y, 2176);
    EXPECT_EQ(enemy.animation.index, 0u);
    update_enemy(enemy, dt, game.tile_map, game.tile_set);
    EXPECT_EQ(enemy.animation.index, 1u);
}

TEST(Enemy, TurnsAtSolidTilesOnly) {
    const struct {
        uint32_t kind;
        bool turns;
    } cases[] = {
        {1, true},    // solid
        {2, false},   // red gated solid: not there for green
        {3, false},   // blue gated solid
        {4, true},    // green gated solid
        {11, false},  // deadly, not solid
        {14, false},  // green deadly
        {8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TileMap level = empty_level();
        // Right of the enemy: its probe column x + 7 + 50/30 reaches 2271.67, column 283.
        put_tile(level, 283, enemy_row, c.kind);
        Game game = test_game(std::move(level));
        Enemy enemy = fresh_enemy();
        enemy.facing_left = false;
        update_enemy(enemy, dt, game.tile_map, game.tile_set);
        EXPECT_EQ(enemy.facing_left, c.turns);
        EXPECT_EQ(enemy.position.x, c.turns ? 2263 : 2263 + 50 * dt);
        if (c.turns) {
            update_enemy(enemy, dt, game.tile_map, game.tile_set);
            EXPECT_EQ(enemy.position.x, 2263 + -50 * dt);
        }
    }
}

TEST(Enemy, ProbeTouchesTheTileOnlyWhenItReachesIt) {
    const struct {
        float x;
        bool turns;
    } cases[] = {
        {2262.33f, false},  // 2262.33 + 7 + 1.667 = 2270.9997 < 2272
        {2263.34f, true},
    };
    for (const auto& c : cases) {
        TileMap level = empty_level();
        put_tile(level, 284, enemy_row, 1);  // x 2272 to 2279
        Game game = test_game(std::move(level));
        Enemy enemy = fresh_enemy();
        enemy.facing_left = false;
        enemy.position.x = c.x;
        update_enemy(enemy, dt, game.tile_map, game.tile_set);
        EXPECT_EQ(enemy.facing_left, c.turns) << c.x;
    }
}

TEST(Enemy, TurnsAtEitherProbePoint) {
    // Halfway down a row, the probes (y + 0 and y + 7) lie in two rows: either
    // one turns the enemy.
    for (uint32_t row : {enemy_row, enemy_row + 1}) {
        TileMap level = empty_level();
        put_tile(level, 283, row, 1);
        Game game = test_game(std::move(level));
        Enemy enemy = fresh_enemy();
        enemy.position.y = 2180;
        enemy.facing_left = false;
        update_enemy(enemy, dt, game.tile_map, game.tile_set);
        EXPECT_TRUE(enemy.facing_left) << row;
    }
}

TEST(EnemyDeathTest, TheLowerProbeIsAskedAfterASolidUpperOne) {
    // A kind beyond the tile set under the lower probe stops the program even
    // though the upper probe has already met a wall.
    TileMap level = empty_level();
    put_tile(level, 283, enemy_row, 1);
    put_tile(level, 283, enemy_row + 1, 21);
    Game game = test_game(std::move(level));
    Enemy enemy = fresh_enemy();
    enemy.position.y = 2180;
    enemy.facing_left = false;
    EXPECT_FATAL(update_enemy(enemy, dt, game.tile_map, game.tile_set),
                 "index out of bounds: the len is 20 but the index is 20");
}

TEST(Enemy, PatrolsBetweenWallsAndFlipsWhenBoxedIn) {
    TileMap level = empty_level();
    put_tile(level, 278, enemy_row, 1);  // x 2224 to 2231
    put_tile(level, 285, enemy_row, 1);  // x 2280 to 2287
    Game game = test_game(std::move(level));
    Enemy enemy = fresh_enemy();
    float lo = enemy.position.x, hi = enemy.position.x;
    int turns = 0;
    for (int i = 0; i < 600; ++i) {
        const bool before = enemy.facing_left;
        update_enemy(enemy, dt, game.tile_map, game.tile_set);
        turns += enemy.facing_left != before;
        lo = std::min(lo, enemy.position.x);
        hi = std::max(hi, enemy.position.x);
    }
    EXPECT_GE(turns, 4);
    EXPECT_GE(lo, 2232 - 2);
    EXPECT_LE(hi + 7, 2280);

    // Solid on both sides within one step: it flips every frame and stays.
    TileMap box = empty_level();
    put_tile(box, 281, enemy_row, 1);
    put_tile(box, 283, enemy_row, 1);
    Game boxed = test_game(std::move(box));
    Enemy stuck = fresh_enemy();
    stuck.position.x = 2256;  // columns 282 to 282.9: probes at 2254.3 and 2264.7
    for (int i = 0; i < 5; ++i) {
        const bool before = stuck.facing_left;
        update_enemy(stuck, dt, boxed.tile_map, boxed.tile_set);
        EXPECT_NE(stuck.facing_left, before);
        EXPECT_EQ(stuck.position.x, 2256);
    }
}

TEST(Enemy, ContactBoxBoundaries) {
    // With the enemy at (100, 100) its hit box is (101, 101) to (106, 106); the
    // player's asks first, so its max must pass the enemy's min and its min
    // may touch the enemy's max.
    const struct {
        Vec2 player;
        bool touched;
    } cases[] = {
        {{89, 95}, false}, {{89.5f, 95}, true}, {{103, 95}, true}, {{103.01f, 95}, false},
        {{95, 86}, false}, {{95, 86.5f}, true}, {{95, 101}, true}, {{95, 101.01f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.player.x << ", " << c.player.y);
        Game game = test_game();
        game.active_colour = colour_green;
        game.enemies[0].position = {100, 100};
        game.player.position = c.player;
        Bitmap frame = new_bitmap(screen_width, screen_height);
        update_enemies(game, 0, frame, 0, 0, 0);  // no time: the enemy stays
        EXPECT_EQ(game.enemies[0].position.x, 100);
        EXPECT_EQ(game.player.dead, c.touched);
    }
}

TEST(Enemy, DrawnGatedInGreenLight) {
    // The enemy shows only in the channels the light shares with green.
    Game game = test_game();
    game.draw_camera = {2200, 2100};
    game.player.position = {-9000, -9000};
    const uint32_t tints[] = {0x00E00000, 0x00E0E0E0, 0x0000E000};
    for (uint32_t tint : tints) {
        Bitmap frame = filled(screen_width, screen_height, 0xFF000000);
        game.enemies = create_enemies(game.enemy_animations);
        update_enemies(game, 0, frame, tint, 0, 0);
        const uint32_t p = frame.store[(2176 - 2100 + 2) * frame.stride + (2263 - 2200 + 2)];
        EXPECT_EQ(p & 0xFF00FF, 0u) << std::hex << tint;  // red and blue stay the background's
        EXPECT_EQ((p >> 8 & 0xFF) != 0, (tint & 0xFF00) != 0) << std::hex << tint;
        EXPECT_FALSE(game.player.dead);
    }
}

}  // namespace
