/*
 * Drives update_player, step_player_animations and draw_player on small test levels built with the
 * world fixture's helpers. The tests cover movement, jumping, collisions, colour gating, animation
 * timing and which frame is drawn. Most start from standing_game, which settles the player onto a
 * floor before any input is set. Input is written straight into game.input. Tests that run several
 * frames clear the pressed flags by hand after each update, in place of the frame step. The
 * expected speeds follow 1500 per second squared of run acceleration and friction, a run limit of
 * 100 and 600 per second squared of gravity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bitmap/screen.h"
#include "game/player.h"
#include "world_fixture.h"

namespace {

// The start with a floor under it, the player standing there at y = 2112.
Game standing_game() {
    // The floor runs from column 250 to 330 at start_floor_row, under the start position.
    TileMap level = empty_level();
    put_tiles(level, start_floor_row, 250, 330, 1);
    Game game = test_game(std::move(level));
    // Ten frames at 1/60 s let the player drop onto the floor and come to rest.
    for (int i = 0; i < 10; ++i) update_player(game, 1.0f / 60);
    return game;
}

// Clears every pressed edge at once, as the frame step would between updates.
void clear_pressed(Game& game) { game.input.pressed = {}; }

TEST(PlayerMove, StandsOnTheFloor) {
    Game game = standing_game();
    EXPECT_TRUE(game.player.on_ground);
    EXPECT_EQ(game.player.position.y,
              2112);  // the box's bottom edge at the last row above the floor
    EXPECT_EQ(game.player.velocity.y, 0);
    // A frame twice as long must neither sink the player into the floor nor lift it off.
    update_player(game, 1.0f / 30);
    EXPECT_TRUE(game.player.on_ground);
    EXPECT_EQ(game.player.position.y, 2112);
}

TEST(PlayerMove, HorizontalInput) {
    const struct {
        float stick;
        bool left, right;
        float in;
    } cases[] = {
        {0.05f, true, false, -0.95f}, {0.3f, true, false, 0.3f},   {0, true, true, 0},
        {0, false, true, 1},          {-0.5f, false, true, -0.5f}, {0.0999f, false, false, 0.0999f},
        {-0.1f, false, true, -0.1f},
    };
    // The cases show the keys count only when the stick reads under 0.1 in magnitude: 0.05 with
    // Left gives 0.05 - 1 = -0.95, while 0.3 with Left and -0.1 with Right keep the stick value,
    // and Left with Right cancel.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stick << " " << c.left << c.right);
        Game game = standing_game();
        game.input.stick = c.stick;
        game.input.held[std::size_t(GameKey::Left)] = c.left;
        game.input.held[std::size_t(GameKey::Right)] = c.right;
        update_player(game, 1.0f / 60);
        // From rest, one frame adds 1500 * dt * input, which is 25 at full input and 1/60 s.
        EXPECT_EQ(game.player.velocity.x, 1500 * (1.0f / 60) * c.in);
        // walking follows whether there is any horizontal input, not the speed that results.
        EXPECT_EQ(game.walking, c.in != 0);
    }
}

// With no input the speed shrinks by 1500 * dt per frame, 25 at 1/60 s and 50 at 1/30 s, and stops
// at zero instead of crossing into positive speeds.
TEST(PlayerMove, FrictionStopsWithoutCrossingZero) {
    const struct {
        float dt;
        std::vector<float> speeds;
    } cases[] = {
        {1.0f / 60, {-75, -50, -25, 0, 0}},
        {1.0f / 30, {-50, 0, 0}},
    };
    for (const auto& c : cases) {
        Game game = standing_game();
        game.player.velocity.x = -100;
        std::vector<float> speeds;
        for (std::size_t i = 0; i < c.speeds.size(); ++i) {
            update_player(game, c.dt);
            speeds.push_back(game.player.velocity.x);
        }
        for (std::size_t i = 0; i < c.speeds.size(); ++i)
            EXPECT_FLOAT_EQ(speeds[i], c.speeds[i]) << i;
        EXPECT_EQ(game.player.velocity.x, 0);  // exactly
        EXPECT_FALSE(game.walking);
    }
}

TEST(PlayerMove, PushAgainstTheMotionDropsTheSpeed) {
    Game game = standing_game();
    game.player.velocity.x = 100;
    game.input.held[std::size_t(GameKey::Left)] = true;
    update_player(game, 1.0f / 60);
    // Input against the motion drops the old speed entirely: the result is one frame's
    // acceleration from zero, not 100 minus it.
    EXPECT_EQ(game.player.velocity.x, -1500 * (1.0f / 60));
    // Twenty more frames would add 500 more, but the speed stops at the limit.
    for (int i = 0; i < 20; ++i) update_player(game, 1.0f / 60);
    EXPECT_EQ(game.player.velocity.x, -100);  // the run limit
}

// The highest point of a jump from the floor, the key held for `hold` frames.
float jump_rise(int hold, float dt) {
    Game game = standing_game();
    const float floor_y = game.player.position.y;
    press(game, GameKey::Jump);
    float top = floor_y;
    // 200 frames are enough to rise, fall back and settle on the floor at either step length.
    for (int frame = 0; frame < 200; ++frame) {
        // With hold = 1 the key is released before the second update, so only the take-off frame
        // sees it held.
        if (frame == hold) release(game, GameKey::Jump);
        update_player(game, dt);
        // Jump stays held while its pressed edge is cleared, so only the first frame can start a
        // jump.
        clear_pressed(game);
        // y grows downward, so the smallest y reached is the top of the jump.
        top = std::min(top, game.player.position.y);
    }
    EXPECT_TRUE(game.player.on_ground);
    EXPECT_EQ(game.player.position.y, floor_y);
    return floor_y - top;
}

TEST(PlayerMove, JumpHeights) {
    EXPECT_NEAR(jump_rise(1000, 1.0f / 60), 44, 1);  // held to the top
    EXPECT_NEAR(jump_rise(1, 1.0f / 60), 19, 1);     // the take-off frame only
    EXPECT_NEAR(jump_rise(1000, 1.0f / 30), 44, 2);
}

TEST(PlayerMove, JumpOnlyFromTheGround) {
    Game game = standing_game();
    press(game, GameKey::Jump);
    update_player(game, 1.0f / 60);
    EXPECT_TRUE(game.player.jumping);
    // After take-off the vertical speed is -150 plus one frame of (-350 + 600) per second, -150 +
    // 250 / 60, about -145.83.
    EXPECT_FLOAT_EQ(game.player.velocity.y, -150 + (-350 + 600) / 60.0f);
    clear_pressed(game);
    release(game, GameKey::Jump);
    for (int i = 0; i < 5; ++i) update_player(game, 1.0f / 60);
    const float vy = game.player.velocity.y;
    press(game, GameKey::Jump);  // in the air
    update_player(game, 1.0f / 60);
    EXPECT_FLOAT_EQ(game.player.velocity.y, vy + 600 / 60.0f);  // gravity only
    EXPECT_FALSE(game.player.jumping);
}

TEST(PlayerMove, LowCeilingEndsTheJump) {
    TileMap level = empty_level();
    put_tiles(level, start_floor_row, 250, 330, 1);
    put_tiles(level, start_floor_row - 4, 250, 330, 1);  // two free rows above the head
    Game game = test_game(std::move(level));
    for (int i = 0; i < 10; ++i) update_player(game, 1.0f / 60);
    press(game, GameKey::Jump);
    bool hit = false;
    for (int i = 0; i < 10 && !hit; ++i) {
        update_player(game, 1.0f / 60);
        clear_pressed(game);
        // A hit is the first frame in which the vertical speed is zero while the player is
        // airborne, that is, the head has met the ceiling.
        hit = game.player.velocity.y == 0 && !game.player.on_ground;
    }
    ASSERT_TRUE(hit);
    EXPECT_FALSE(game.player.jumping);
    // position.y + 5 is the hit box's top edge, and row start_floor_row - 3 begins at 8 times its
    // index.
    EXPECT_EQ(game.player.position.y + 5,
              float(8 * (start_floor_row - 3)));  // first row below the ceiling
}

TEST(PlayerMove, WallsStopAtTheLastFreeColumn) {
    const struct {
        bool right;
        uint32_t wall_column;
        float box_edge;  // the hit box's edge after the contact
    } cases[] = {
        {true, 280, 8 * 280 - 1},  // x + 12 at the wall's left edge minus 1
        {false, 270, 8 * 271},     // x + 3 at the first column after the wall
    };
    for (const auto& c : cases) {
        TileMap level = empty_level();
        put_tiles(level, start_floor_row, 250, 330, 1);
        // A wall four rows high, filling the whole free height above the floor, in a single
        // column.
        for (uint32_t r = start_floor_row - 4; r < start_floor_row; ++r)
            put_tile(level, c.wall_column, r, 1);
        Game game = test_game(std::move(level));
        game.input.held[std::size_t(c.right ? GameKey::Right : GameKey::Left)] = true;
        bool touched = false;
        for (int i = 0; i < 200; ++i) {
            update_player(game, 1.0f / 60);
            // The hit box spans x + 3 to x + 12.
            const float edge = c.right ? game.player.position.x + 12 : game.player.position.x + 3;
            // The first frame with zero horizontal speed is the contact; the later frames keep
            // pushing into the wall.
            if (game.player.velocity.x == 0 && !touched) {
                touched = true;
                EXPECT_EQ(edge, c.box_edge);
            }
        }
        EXPECT_TRUE(touched);
        const float edge = c.right ? game.player.position.x + 12 : game.player.position.x + 3;
        EXPECT_NEAR(edge, c.box_edge, 1);  // pushing on moves it by under a pixel and back
        EXPECT_TRUE(game.walking);         // and still counts as walking
    }
}

TEST(PlayerMove, DeadlyTilesKillWithoutBlocking) {
    TileMap level = empty_level();
    put_tiles(level, start_floor_row, 250, 330, 1);
    // Tile 11 kills on contact but does not block, so the player walks into it instead of
    // stopping.
    put_tile(level, 280, start_floor_row - 1, 11);
    Game game = test_game(std::move(level));
    game.input.held[std::size_t(GameKey::Right)] = true;
    int frames = 0;
    while (!game.player.dead && frames < 300) {
        update_player(game, 1.0f / 60);
        ++frames;
    }
    ASSERT_TRUE(game.player.dead);
    EXPECT_GT(game.player.position.x + 12, 8 * 280);  // the box overlaps the deadly tile
    // Still moving right when it dies, so the tile never stopped it.
    EXPECT_GT(game.player.velocity.x, 0);
}

TEST(PlayerMove, ColourKeysNeedTheMaskInTheBag) {
    const struct {
        std::vector<uint32_t> bag;
        std::vector<GameKey> keys;
        uint32_t active;
    } cases[] = {
        {{}, {GameKey::Red}, colour_none},
        {{colour_green}, {GameKey::Red}, colour_none},
        {{colour_red, colour_blue}, {GameKey::Red, GameKey::Blue}, colour_blue},
        {{colour_red, colour_green},
         {GameKey::Green, GameKey::Red},
         colour_green},  // key order, not press order
        {{colour_red}, {GameKey::Red, GameKey::Blue}, colour_red},
    };
    for (const auto& c : cases) {
        Game game = standing_game();
        for (uint32_t colour : c.bag) game.bag.masks.push_back(test_mask({}, colour));
        for (GameKey k : c.keys) press(game, k);
        update_player(game, 1.0f / 60);
        // The cases show a key selects its colour only when that colour is in the bag, and when
        // several qualify the one later in key order wins: Red with Blue gives Blue, and Green
        // pressed before Red still gives Green.
        EXPECT_EQ(game.active_colour, c.active);
    }
}

TEST(PlayerMove, GatedFloorsFollowTheActiveColour) {
    TileMap level = empty_level();
    put_tiles(level, start_floor_row, 250, 330, 2);  // red gated solid
    Game game = test_game(std::move(level));
    game.active_colour = colour_red;
    for (int i = 0; i < 10; ++i) update_player(game, 1.0f / 60);
    EXPECT_TRUE(game.player.on_ground);
    // After the switch to green, the red floor stops holding the player within one frame.
    game.active_colour = colour_green;
    update_player(game, 1.0f / 60);
    EXPECT_FALSE(game.player.on_ground);
}

TEST(PlayerMove, FallsOffTheMapWithoutDying) {
    Game game = test_game();
    // 400 frames of 1/30 s over an empty level.
    for (int i = 0; i < 400; ++i) update_player(game, 1.0f / 30);
    // The fall speed stops at 242 instead of gaining 600 per second without end.
    EXPECT_EQ(game.player.velocity.y, 242);
    // Leaving the map does not by itself kill the player.
    EXPECT_FALSE(game.player.dead);
    EXPECT_GT(game.player.position.y, 8 * 280);
}

// The floor probes stand 0.99999 below the box's bottom edge, just short of
// the next pixel row: near the origin a box whose bottom edge is at y = 7
// probes y = 7.99999, still row 0, and does not stand on a floor in row 1.
// Where the level lies (y about 2128) the same sum rounds to the row below.
TEST(PlayerMove, FloorProbesStopShortOfTheNextRow) {
    for (const float bottom_edge : {7.0f, 2127.0f}) {
        SCOPED_TRACE(bottom_edge);
        TileMap level = empty_level();
        // The floor goes in the row holding bottom_edge + 1, the pixel row just under the box: row
        // 1 for 7 and row 266 for 2127.
        put_tiles(level, uint32_t(bottom_edge + 1) / 8, 0, 4, 1);
        Game game = test_game(std::move(level));
        // position.y sits 15 above the box's bottom edge.
        game.player.position = {0, bottom_edge - 15};
        game.player.velocity = {0, 0};
        update_player(game, 1e-4f);  // moves the box down by 600e-8 px
        EXPECT_EQ(game.player.on_ground, bottom_edge > 1000);
    }
}

TEST(PlayerAnimations, StepsAndTheAirTimer) {
    Player player = test_game().player;
    player.on_ground = false;
    step_player_animations(player, 0.3f);
    EXPECT_EQ(player.air.index, 1u);
    // The air timer keeps what is left of the step after the frames it advanced.
    EXPECT_NEAR(player.air.timer, 0.05f, 1e-6);
    EXPECT_EQ(player.run.index, 7u);  // 0.3 s at 1/24 s a frame
    EXPECT_EQ(player.death.timer, 0);
    player.on_ground = player.dead = player.won = true;
    // On the ground the air animation keeps its index but resets its timer; death and victory
    // advance only now that dead and won are set.
    step_player_animations(player, 0.1f);
    EXPECT_EQ(player.air.index, 1u);
    EXPECT_EQ(player.air.timer, 0);
    EXPECT_EQ(player.death.timer, 0.1f);
    EXPECT_EQ(player.victory.index, 1u);
}

TEST(PlayerDraw, PicksTheAnimationAndFacing) {
    // Each animation's frames in its own colour, the left half of every frame marked.
    Player player = test_game().player;
    const uint32_t colours[5] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
    Animation* animations[5] = {&player.idle, &player.run, &player.air, &player.death,
                                &player.victory};
    // Frames are 16 by 16 with stride 16: columns 0 to 7 carry the animation's colour and columns
    // 8 to 15 are zero, so a mirrored draw puts the colour on the other side.
    for (int a = 0; a < 5; ++a)
        for (Bitmap& f : animations[a]->frames)
            for (uint32_t y = 0; y < 16; ++y)
                for (uint32_t x = 0; x < 16; ++x) f.store[y * 16 + x] = x < 8 ? colours[a] : 0;
    const struct {
        bool on_ground, dead, won;
        float vx;
        uint32_t shown;
        bool mirrored;
    } cases[] = {
        {true, false, false, 0, 1, false},       {true, false, false, 0.0009f, 1, false},
        {true, false, false, -0.0009f, 1, true}, {true, false, false, 50, 2, false},
        {true, false, false, -50, 2, true},      {false, false, false, 0, 3, false},
        {false, true, false, 0, 4, false},       {true, true, true, -1, 5, true},
    };
    for (const auto& c : cases) {
        player.on_ground = c.on_ground;
        player.dead = c.dead;
        player.won = c.won;
        player.velocity.x = c.vx;
        // Puts the player 100 right of and 50 below the camera at (2000, 2000).
        player.position = {2100, 2050};
        Bitmap frame = new_bitmap(screen_width, screen_height);
        draw_player(player, frame, {2000, 2000}, 0);
        // Two pixels on row 60, one under the frame's left half and one under its right half when
        // drawn unmirrored.
        const uint32_t left = frame.store[60 * frame.stride + 102],
                       right = frame.store[60 * frame.stride + 113];
        // The low 24 bits name the animation in the order idle, run, air, death, victory. Speeds
        // of ±0.0009 still show idle but set the facing by their sign, and victory wins over death
        // when both flags are set.
        EXPECT_EQ((c.mirrored ? right : left) & 0xFFFFFF, c.shown);
        EXPECT_EQ(c.mirrored ? left : right, 0u);
    }
}

}  // namespace
