/*
 * Tests update_frame, the step that moves the game by one frame, sends colour levels and sounds to
 * the listener and draws the whole screen into a bitmap. Most tests build a game from the world
 * fixture, step it with capped frames through Frame, and check camera easing, mask pick-ups,
 * deaths, victories, respawns and chosen pixels. Heard is attached before the frames it should
 * hear, and each take returns only what was sent since the previous take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bitmap/screen.h"
#include "game/player.h"
#include "heard.h"
#include "world_fixture.h"

namespace {

// The longest step update_frame uses, 1/30 s, so the frame counts below follow from 30 frames a
// second.
constexpr float capped = 1.0f / 30;

TileMap floor_level() {
    TileMap level = empty_level();
    // Kind 1 tiles from column 250 to 330 of the start row; with 8-pixel tiles that starts at x
    // 2000, so the start at x 2200 stands on it.
    put_tiles(level, start_floor_row, 250, 330, 1);
    return level;
}

// Standing on the floor under the start, the camera settled on it.
Game settled_game() {
    Game game = test_game(floor_level());
    Bitmap frame = new_bitmap(screen_width, screen_height);
    for (int i = 0; i < 120; ++i) update_frame(game, capped, frame);
    return game;
}

struct Frame {
    Bitmap bitmap = new_bitmap(screen_width, screen_height);
    void step(Game& game, float dt = capped) { update_frame(game, dt, bitmap); }
};

// Runs frames until the player is alive again; returns the number of dead frames.
int frames_until_respawn(Game& game, Frame& frame) {
    int frames = 0;
    while (game.player.dead) {
        frame.step(game);
        ++frames;
        if (frames > 100) break;
    }
    return frames;
}

std::vector<SoundKind> kinds(const std::vector<SoundCommand>& sounds) {
    std::vector<SoundKind> out;
    for (const auto& s : sounds) out.push_back(s.sound);
    return out;
}

// Each case pairs the requested step with the time the frame really uses: steps above capped, NaN
// and infinity use capped, while 0.01 and 0 pass through unchanged.
TEST(FrameStep, ElapsedTimeIsCapped) {
    const struct {
        float dt;
        float used;
    } cases[] = {{0.5f, capped}, {capped, capped}, {std::nanf(""), capped},
                 {0.01f, 0.01f}, {0, 0},           {INFINITY, capped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Game game = test_game(floor_level());
        game.active_colour = colour_red;
        game.player.velocity = {10, -20};
        game.colour_filter = {0.5f, 0, 0};
        const Vec2 camera = game.camera;
        const Vec2 p = game.player.position;
        const Vec2 target = ((p + game.player.hit_max) + (p + game.player.hit_min)) * 0.5f +
                            Vec2{-128, -136} + game.player.velocity * Vec2{0.35f, 0.1f};
        const float enemy_x = game.enemies[0].position.x;
        Frame frame;
        frame.step(game, c.dt);

        // The camera moves a share 4 * dt of the way to its target, the centre of the player's hit
        // box shifted by (-128, -136) and led by velocity; at a capped step that share is 4/30,
        // about 0.13.
        const float k = 4 * c.used;
        EXPECT_EQ(game.camera.x, k * target.x + (1 - k) * camera.x);
        EXPECT_EQ(game.camera.y, k * target.y + (1 - k) * camera.y);
        // With red active the red filter channel eases toward 1 at rate 5 * dt: from 0.5, a capped
        // step gives 1/6 + (5/6) * 0.5, about 0.583.
        const float u = 5 * c.used;
        EXPECT_EQ(game.colour_filter[0], u * 1.0f + (1 - u) * 0.5f);
        EXPECT_EQ(game.enemies[0].position.x, enemy_x + -50 * c.used);
        // Gravity of 600 pixels per second squared is added to the velocity before the position
        // moves: at capped the velocity becomes -20 + 20 = 0, so y does not change in this step.
        EXPECT_EQ(game.player.position.y, (600 * c.used + -20) * c.used + p.y);
    }
}

// A step of zero time moves and eases nothing, but still rewrites every pixel and still sends one
// colour level, equal to the previous one.
TEST(FrameStep, ZeroTimeStillDrawsAndSends) {
    Game game = settled_game();
    Heard heard = listen(game);
    game.active_colour = colour_green;
    Frame frame;
    frame.step(game);
    const Vec2 camera = game.camera;
    const auto filter = game.colour_filter;
    const Player player = game.player;
    const float enemy_x = game.enemies[0].position.x;
    const auto first = heard.take_colours();
    frame.bitmap.store.assign(frame.bitmap.store.size(), 0x12345678);
    frame.step(game, 0);
    EXPECT_EQ(game.camera.x, camera.x);
    EXPECT_EQ(game.camera.y, camera.y);
    EXPECT_EQ(game.colour_filter, filter);
    EXPECT_EQ(game.player.position.x, player.position.x);
    EXPECT_EQ(game.player.position.y, player.position.y);
    EXPECT_EQ(game.player.run.timer, player.run.timer);
    EXPECT_EQ(game.enemies[0].position.x, enemy_x);
    const auto second = heard.take_colours();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].green, first[0].green);
    EXPECT_EQ(std::count(frame.bitmap.store.begin(), frame.bitmap.store.end(), 0x12345678u), 0);
}

TEST(FrameStep, ClearsTheWholeStore) {
    Game game = test_game();
    // Each row of the borrowed store has 44 pixels past the screen width; the check reads only
    // those, which the step must also set to 0.
    constexpr uint64_t stride = screen_width + 44;
    std::vector<uint32_t> memory(stride * screen_height, 0xDEADBEEF);
    Bitmap frame = borrow_bitmap(memory.data(), memory.size(), screen_width, screen_height, stride);
    game.player.position = {-5000, -5000};  // nothing of the player in view
    update_frame(game, capped, frame);
    for (std::size_t y = 0; y < screen_height; ++y)
        for (std::size_t x = screen_width; x < stride; ++x) ASSERT_EQ(memory[y * stride + x], 0u);
}

TEST(FrameStep, ColourLevelsRiseAndSettleAtSeven) {
    Game game = test_game(floor_level());
    Heard heard = listen(game);
    game.active_colour = colour_red;
    Frame frame;
    std::vector<uint32_t> reds;
    for (int i = 0; i < 600; ++i) {
        frame.step(game);
        const auto levels = heard.take_colours();
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].green, 0u);
        EXPECT_EQ(levels[0].blue, 0u);
        reds.push_back(levels[0].red);
    }
    EXPECT_EQ(reds.front(), 32u);  // 8 * 5/30 = 1.33
    for (std::size_t i = 1; i < reds.size(); ++i) {
        EXPECT_GE(reds[i], reds[i - 1]);
        EXPECT_EQ(reds[i] % 32, 0u);
    }
    // The levels match the filter times 8, truncated, times 32: 1.33 gives 32 on the first frame,
    // and a filter that stays below 1 holds the level at 7 * 32 = 224, never 256.
    EXPECT_EQ(reds.back(), 224u);
    EXPECT_LT(game.colour_filter[0], 1.0f);
    EXPECT_EQ(game.colour_filter[0], 0.99999988f);
}

// Two masks overlapping the player are both taken in one step, red then green by index; the later
// one becomes active, and a single checkpoint at the player records both.
TEST(FrameStep, TwoMasksInOneFrame) {
    Game game = settled_game();
    Heard heard = listen(game);
    const Vec2 at = game.player.position;
    game.masks[0].position = at;
    game.masks[1].position = at + Vec2{1, 0};
    Frame frame;
    frame.step(game);
    ASSERT_EQ(game.bag.masks.size(), 2u);
    EXPECT_EQ(game.bag.masks[0].colour, colour_red);
    EXPECT_EQ(game.bag.masks[1].colour, colour_green);
    EXPECT_FALSE(game.masks[0].in_scene);
    EXPECT_FALSE(game.masks[1].in_scene);
    EXPECT_EQ(game.active_colour, colour_green);
    ASSERT_TRUE(game.checkpoint);
    EXPECT_EQ(game.checkpoint->colour, colour_green);
    EXPECT_TRUE(game.checkpoint->has_red);
    EXPECT_TRUE(game.checkpoint->has_green);
    EXPECT_FALSE(game.checkpoint->has_blue);
    EXPECT_EQ(game.checkpoint->position.x, game.player.position.x);
    EXPECT_EQ(kinds(heard.take_sounds()), (std::vector{SoundKind::Pickup, SoundKind::Pickup}));

    // The next frame shows them in the bag: green active, red not.
    frame.step(game);
    EXPECT_EQ(frame.bitmap.store[180 * screen_width + 16], 0xFFFF0000);  // red's bag icon
    EXPECT_EQ(frame.bitmap.store[192 * screen_width + 16], 0xFF222222);  // its pad hint
    EXPECT_EQ(frame.bitmap.store[180 * screen_width + 32], 0xFFFFFFFF);  // green's active icon
    EXPECT_EQ(frame.bitmap.store[192 * screen_width + 32], 0xFF222222);
}

// A mask taken in the same step as a tile death still counts: the checkpoint is set at the place
// of death with blue, so the respawn restores blue and one bag mask.
TEST(FrameStep, MaskTakenInTheFrameOfATileDeathCounts) {
    TileMap level = floor_level();
    put_tile(level, 276, start_floor_row - 1, 11);  // x 2208: under the box's right edge
    Game game = test_game(std::move(level));
    // The hit box spans x 2200 to 2209, reaching the tile at 2208, and y 2117 to 2127, overlapping
    // the mask's 2105 to 2121.
    game.player.position = {2197, 2112};
    game.player.on_ground = true;
    game.masks[2].position = {2200, 2105};
    Frame frame;
    frame.step(game);
    EXPECT_TRUE(game.player.dead);
    ASSERT_TRUE(game.checkpoint);
    EXPECT_EQ(game.checkpoint->position.x, game.player.position.x);
    EXPECT_EQ(game.checkpoint->position.y, game.player.position.y);
    EXPECT_TRUE(game.checkpoint->has_blue);
    frames_until_respawn(game, frame);
    EXPECT_EQ(game.active_colour, colour_blue);
    ASSERT_EQ(game.bag.masks.size(), 1u);
}

TEST(FrameStep, MaskPickUpBoxBoundaries) {
    // Player box: x + 3 to x + 12, y + 5 to y + 15; mask box: 16 by 16. The
    // mask asks first. A frame of no time: nothing moves before the test.
    const struct {
        float dx, dy;  // mask position minus player position
        bool taken;
    } cases[] = {
        {12, 0, true}, {12.01f, 0, false}, {-13, 0, false}, {-12.99f, 0, true},
        {0, 15, true}, {0, 15.01f, false}, {0, -11, false}, {0, -10.99f, true},
    };
    // Touching counts only at the mask's left or top edge: dx 12 puts the mask's left at x + 12,
    // the box's right, and it is taken, while dx -13 puts the mask's right at x + 3, the box's
    // left, and it is not; dy 15 and -11 behave the same vertically.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Game game = test_game();
        game.player.position = {2000, 2000};
        game.masks[0].position = game.player.position + Vec2{c.dx, c.dy};
        Frame frame;
        frame.step(game, 0);
        EXPECT_EQ(game.masks[0].in_scene, !c.taken);
        EXPECT_EQ(game.bag.masks.size(), c.taken ? 1u : 0u);
    }
}

// Named colours map to variants 1 to 4 and zero to 0; the other cases follow the largest channel,
// ties going to the later one: 0xFF808080 and 0xFFFF00FF give 3, red equal to green gives 2, and
// red alone highest gives 1.
TEST(FrameStep, RecolourVariant) {
    const struct {
        uint32_t colour, variant;
    } cases[] = {{colour_none, 0}, {colour_red, 1}, {colour_green, 2}, {colour_blue, 3},
                 {colour_king, 4}, {0x00000000, 0}, {0xFF808080, 3},   {0xFF80807F, 2},
                 {0xFF817F7F, 1},  {0xFFFF00FF, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(recolour_variant(c.colour), c.variant) << std::hex << c.colour;
}

// Taking the king mask wins at once: the active colour becomes colour_king, with no bag entry and
// no sound, and the checkpoint is kept for the respawn after the victory.
TEST(FrameStep, KingMaskWinsAndLeavesThePressedFlags) {
    Game game = settled_game();
    game.checkpoint = Checkpoint{{2150, 2112}, colour_red, true, false, false};
    Heard heard = listen(game);
    game.masks[3].position = game.player.position;
    press(game, GameKey::Blue);
    Frame frame;
    frame.step(game);
    EXPECT_TRUE(game.player.won);
    EXPECT_EQ(game.active_colour, colour_king);
    EXPECT_FALSE(game.masks[3].in_scene);
    EXPECT_TRUE(game.bag.masks.empty());
    EXPECT_EQ(game.checkpoint->colour, colour_red);  // not replaced
    EXPECT_TRUE(heard.take_sounds().empty());
    EXPECT_TRUE(game.input.is_pressed(GameKey::Blue));

    int frames = 0;
    while (game.player.won) {
        frame.step(game);
        ++frames;
        ASSERT_LT(frames, 100);
        // Pressed flags survive every victory frame, so a press made then is still seen by the
        // first play frame, which clears it.
        EXPECT_TRUE(game.input.is_pressed(GameKey::Blue));
    }
    EXPECT_EQ(frames, 76);  // 2.5 s of capped frames
    // After the victory the respawn uses the checkpoint: x 2150, red active, one red mask in the
    // bag, and the king back in the scene.
    EXPECT_EQ(game.player.position.x, 2150);
    EXPECT_EQ(game.active_colour, colour_red);
    EXPECT_TRUE(game.masks[3].in_scene);
    ASSERT_EQ(game.bag.masks.size(), 1u);
    frame.step(game);  // the first play frame clears them
    EXPECT_FALSE(game.input.is_pressed(GameKey::Blue));
}

// Walking right into tile 11 at column 280, x 2240, kills the player; the following step handles
// the death by recording the place, kicking the player upward and playing the death sound.
TEST(FrameStep, TileDeathThenRespawnAtTheCheckpoint) {
    TileMap level = floor_level();
    put_tile(level, 280, start_floor_row - 1, 11);
    Game game = test_game(std::move(level));
    game.checkpoint = Checkpoint{{2150, 2112}, colour_none, false, false, false};
    Heard heard = listen(game);
    Frame frame;
    game.input.held[std::size_t(GameKey::Right)] = true;
    while (!game.player.dead) {
        frame.step(game);
        ASSERT_LT(game.player.position.x, 2300);
    }
    // The frame that met the tile finished as a play frame.
    EXPECT_FALSE(game.death_handled);
    EXPECT_EQ(game.death_timer, 1.5f);
    const Vec2 died_at = game.player.position;
    heard.take_sounds();

    frame.step(game);  // the first dead frame
    EXPECT_TRUE(game.death_handled);
    EXPECT_EQ(game.death_position.x, died_at.x);
    EXPECT_EQ(game.death_position.y, died_at.y);
    // The upward kick of -300 plus one capped step of gravity: -300 + 20 = -280.
    EXPECT_EQ(game.player.velocity.y, -300 + 600 * capped);
    EXPECT_EQ(kinds(heard.take_sounds()), std::vector{SoundKind::Death});
    // The dead camera aims at the hit box centre, died_at + (7.5, 10), shifted by (-128, -136)
    // with no velocity lead.
    const Vec2 camera_target =
        ((died_at + Vec2{12, 15}) + (died_at + Vec2{3, 5})) * 0.5f + Vec2{-128, -136};
    for (int i = 0; i < 30; ++i) frame.step(game);
    EXPECT_EQ(game.player.position.x, died_at.x);  // falls straight
    EXPECT_GT(game.player.position.y, died_at.y);  // through the floor
    EXPECT_NEAR(game.camera.x, camera_target.x, 1.5f);
    EXPECT_NEAR(game.camera.y, camera_target.y, 1.5f);
    press(game, GameKey::Jump);  // pressed during the death: no jump after the respawn

    const int frames = 31 + frames_until_respawn(game, frame);
    EXPECT_EQ(frames, 46);  // 1.5 s of capped frames
    EXPECT_TRUE(heard.take_sounds().empty());
    EXPECT_EQ(game.player.position.x, 2150);
    EXPECT_EQ(game.player.position.y, 2112);
    // The press made while dead is still set after the respawn, and the next play frame clears it
    // without starting a jump.
    EXPECT_TRUE(game.input.is_pressed(GameKey::Jump));
    frame.step(game);
    EXPECT_FALSE(game.player.jumping);
    EXPECT_FALSE(game.input.is_pressed(GameKey::Jump));
}

// Respawning first brings in green from the checkpoint; contact in green light then kills and
// handles the death in the same step, unlike a tile death, and the respawn puts the enemy back at
// x 2263.
TEST(FrameStep, EnemyDeathInTheFrameOfContact) {
    Game game = test_game(floor_level());
    game.checkpoint = Checkpoint{{2100, 2112}, colour_green, false, true, false};
    respawn_at_checkpoint(game);
    Heard heard = listen(game);
    game.player.position = game.enemies[0].position + Vec2{-10, -6};
    Frame frame;
    frame.step(game);
    EXPECT_TRUE(game.player.dead);
    EXPECT_TRUE(game.death_handled);
    EXPECT_EQ(kinds(heard.take_sounds()), std::vector{SoundKind::Death});
    EXPECT_EQ(frames_until_respawn(game, frame), 45);
    EXPECT_EQ(game.player.position.x, 2100);
    EXPECT_EQ(game.active_colour, colour_green);
    ASSERT_EQ(game.bag.masks.size(), 1u);
    EXPECT_EQ(game.enemies[0].position.x, 2263);
}

TEST(FrameStep, EnemyHarmlessOutsideGreenLight) {
    for (uint32_t colour : {colour_none, colour_red, colour_blue, colour_green, colour_king}) {
        Game game = test_game(floor_level());
        game.active_colour = colour;
        game.player.position = game.enemies[0].position + Vec2{-10, -6};
        game.player.velocity = {};
        Frame frame;
        frame.step(game);
        EXPECT_EQ(game.player.dead, colour == colour_green || colour == colour_king)
            << std::hex << colour;
    }
}

// With won and dead both set only the victory runs: its timer loses one step, 2.5 - capped, while
// the death is neither handled nor timed and no sound is sent.
TEST(FrameStep, VictoryBeforeDeath) {
    Game game = settled_game();
    Heard heard = listen(game);
    game.player.won = game.player.dead = true;
    Frame frame;
    frame.step(game);
    EXPECT_FALSE(game.death_handled);
    EXPECT_TRUE(heard.take_sounds().empty());
    EXPECT_EQ(game.win_timer, 2.5f - capped);
    EXPECT_EQ(game.death_timer, 1.5f);
}

// Footsteps are sent on when walking starts, not again on the second walking step, and off when
// the keys are released: two sounds over three frames.
TEST(FrameStep, FootstepsFollowWalking) {
    Game game = settled_game();
    Heard heard = listen(game);
    Frame frame;
    game.input.held[std::size_t(GameKey::Right)] = true;
    frame.step(game);
    frame.step(game);
    game.input.held[std::size_t(GameKey::Right)] = false;
    frame.step(game);
    const auto sounds = heard.take_sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].sound, SoundKind::Footsteps);
    EXPECT_TRUE(sounds[0].on);
    EXPECT_EQ(sounds[1].sound, SoundKind::Footsteps);
    EXPECT_FALSE(sounds[1].on);
}

// Pixels of the player's sprite: the fixture paints it in the first skin key,
// which every variant turns into its own first colour, alpha 0.
long player_pixels(const Frame& frame, uint32_t variant_colour) {
    return std::count(frame.bitmap.store.begin(), frame.bitmap.store.end(), variant_colour);
}

// Sprite pixel values for variants none, red and blue, with the alpha byte 0 as described above.
constexpr uint32_t skin_none = 0x3F372E, skin_red = 0xBA1102, skin_blue = 0x2211B7;

// Keys are read before drawing, so pressing Red with a red mask in the bag shows the red skin in
// that same frame.
TEST(FrameStep, ThePlayerShowsTheColourItsKeysChoseThatFrame) {
    Game game = settled_game();
    game.bag.masks.push_back(clone_mask(game.masks[0]));
    press(game, GameKey::Red);
    Frame frame;
    frame.step(game);
    EXPECT_GT(player_pixels(frame, skin_red), 0);
    EXPECT_EQ(player_pixels(frame, skin_none), 0);

    // A mask picked up is drawn after the player (here over its right edge):
    // its colour shows from the next frame.
    game.masks[2].position = game.player.position + Vec2{12, 0};
    frame.step(game);
    EXPECT_EQ(game.active_colour, colour_blue);
    EXPECT_GT(player_pixels(frame, skin_red), 0);
    frame.step(game);
    EXPECT_GT(player_pixels(frame, skin_blue), 0);
    EXPECT_EQ(player_pixels(frame, skin_red), 0);
}

// For both endings, a frame draws the player, then a timer of 0.01 s, shorter than a capped step,
// makes the next step respawn; that frame draws no player and the one after does.
TEST(FrameStep, NoPlayerInTheFrameOfTheRespawn) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "death");
        Game game = settled_game();
        (won ? game.player.won : game.player.dead) = true;
        Frame frame;
        frame.step(game);
        EXPECT_GT(player_pixels(frame, skin_none), 0);

        (won ? game.win_timer : game.death_timer) = 0.01f;
        frame.step(game);
        EXPECT_FALSE(game.player.won || game.player.dead);
        EXPECT_EQ(game.player.position.x, 2200);  // back at the start, in view
        EXPECT_EQ(player_pixels(frame, skin_none), 0);
        frame.step(game);
        EXPECT_GT(player_pixels(frame, skin_none), 0);
    }
}

// Green light is set directly so the enemy shows, and the enemy is placed over the first bag icon
// to show which is drawn later.
TEST(FrameStep, TheEnemyIsDrawnOverTheBagDisplay) {
    Game game = test_game();
    game.bag.masks.push_back(clone_mask(game.masks[0]));  // its icon at (16, 180)
    game.colour_filter = {0, 0.99999988f, 0};             // green light: the enemy shows
    game.enemies[0].position = game.draw_camera + Vec2{16, 180};
    Frame frame;
    frame.step(game, 0);
    // Gated by green, the enemy keeps the icon's red and brings its own green.
    const uint32_t p = frame.bitmap.store[182 * screen_width + 18];
    EXPECT_EQ(p >> 16 & 0xFF, 0xFFu) << std::hex << p;
    EXPECT_NE(p >> 8 & 0xFF, 0u) << std::hex << p;
}

TEST(FrameStep, SceneMasksStandAtTheirTruncatedFramePosition) {
    // 3.5 pixels left of or above the frame: the position truncates to -3, so
    // 13 of the 16 columns or rows show.
    Game game = test_game();
    game.masks[0].position = game.draw_camera + Vec2{-3.5f, 40};
    game.masks[1].position = game.draw_camera + Vec2{40, -3.5f};
    Frame frame;
    frame.step(game, 0);
    const auto at = [&](int x, int y) {
        return frame.bitmap.store[std::size_t(y) * screen_width + x];
    };
    // Red's columns 0 to 12 show and column 13 is empty; green's rows do the same downward.
    EXPECT_EQ(at(12, 40), 0xFFFF0000u);
    EXPECT_EQ(at(13, 40), 0u);
    EXPECT_EQ(at(40, 12), 0xFF00FF00u);
    EXPECT_EQ(at(40, 13), 0u);
}

TEST(FrameStep, TheLightIsPlacedFromTheDrawnCamera) {
    // A light map of alternating pixels, so that a light centre one pixel off
    // changes every tile, and a white light to show it.
    Bitmap checker = new_bitmap(256, 256);
    for (uint64_t y = 0; y < 256; ++y)
        for (uint64_t x = 0; x < 256; ++x) checker.store[y * 256 + x] = (x + y) % 2 ? 0xFFFF : 0;
    const auto frame_with_camera = [&](Vec2 camera) {
        Game game = test_game(floor_level());
        game.tile_set.glow_large = checker;
        game.tile_set.glow_small = new_bitmap(256, 256);
        game.colour_filter = {0.99999988f, 0.99999988f, 0.99999988f};
        game.player.position = {2200, 2112};
        game.camera = camera;
        Frame frame;
        frame.step(game, 0);  // the camera stays where it is
        return frame.bitmap.store;
    };
    const std::vector<uint32_t> whole = frame_with_camera({2000, 2000});
    // Cameras that draw as (2000, 2000) draw the same frame.
    for (Vec2 camera : {Vec2{2000.4f, 2000}, Vec2{2000, 2000.4f}, Vec2{1999.6f, 1999.6f}})
        EXPECT_TRUE(frame_with_camera(camera) == whole) << camera.x << ", " << camera.y;
}

}  // namespace
