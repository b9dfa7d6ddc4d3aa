// The game built from the real files under assets/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/game.h"
#include "support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The overwrite flag 0 keeps an audio driver already chosen in the environment; otherwise the
// dummy driver lets audio open with no sound device, which the test below relies on when it
// expects game.audio to be set.
struct QuietAudio : ::testing::Test {
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

using Assets = QuietAudio;

// Every number here comes from the real asset files, so a change to the level, the sprites or the
// start position shows up here first.
TEST_F(Assets, TheGameRightAfterConstruction) {
    const Game game = create_game();
    EXPECT_TRUE(game.audio);
    EXPECT_EQ(game.player.position.x, 2200);
    EXPECT_EQ(game.player.position.y, 2110);
    EXPECT_EQ(game.player.velocity.x, 0);
    EXPECT_EQ(game.player.velocity.y, 0);
    EXPECT_FALSE(game.player.on_ground || game.player.jumping || game.player.dead ||
                 game.player.won);
    ASSERT_EQ(game.masks.size(), 4u);
    const uint32_t colours[4] = {colour_red, colour_green, colour_blue, colour_king};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(game.masks[i].in_scene);
        EXPECT_EQ(game.masks[i].colour, colours[i]);
        EXPECT_EQ(game.masks[i].scene.width, 16u);
        EXPECT_EQ(game.masks[i].scene.height, 16u);
    }
    EXPECT_EQ(game.masks[1].position.x, 2037);
    EXPECT_TRUE(game.bag.masks.empty());
    EXPECT_EQ(game.active_colour, colour_none);
    EXPECT_FALSE(game.checkpoint);
    ASSERT_EQ(game.enemies.size(), 1u);
    EXPECT_EQ(game.enemies[0].position.x, 2263);
    EXPECT_EQ(game.enemies[0].position.y, 2176);
    EXPECT_TRUE(game.enemies[0].facing_left);
    EXPECT_EQ(game.camera.x, 2000);
    EXPECT_EQ(game.draw_camera.y, 2000);
    // Exact float comparisons hold because the timers are checked straight after construction,
    // before any frame changes them.
    EXPECT_EQ(game.death_timer, 1.5f);
    EXPECT_EQ(game.win_timer, 2.5f);
    EXPECT_EQ(game.backgrounds.size(), 5u);
    EXPECT_EQ(game.tile_set.tiles.size(), 20u);
    // Lower bounds only: these checks hold for any level at least this large.
    EXPECT_GE(game.tile_map.width, 334u);
    EXPECT_GE(game.tile_map.height, 274u);
}

// A copy of assets/ without one file, in a folder of its own.
struct AssetsWithout {
    // As a member, the folder is created before the constructor body runs, so it exists when the
    // copy goes into it.
    const TempFolder folder;
    explicit AssetsWithout(const std::string& missing) {
        fs::copy(fs::path(VELD_SOURCE_DIR) / "assets", folder.path / "assets",
                 fs::copy_options::recursive);
        // The missing path is relative to the folder root, as in "assets/level0.txt", so it
        // removes one file from the copy.
        fs::remove(folder.path / missing);
    }
};

TEST_F(Assets, AMissingFileStopsTheStartNamingIt) {
    const struct {
        const char* missing;
        const char* message;
    } cases[] = {
        {"assets/sprites/green-a.png",
         "Failed to load bitmap: \"assets/sprites/green-a.png\". Error: \"stbi_load failed\""},
        {"assets/backgrounds/3.png",
         "Failed to load bitmap: \"assets/backgrounds/3.png\". Error: \"stbi_load failed\""},
        {"assets/level0.txt", "Could not load level file :(: No such file or directory"},
        {"assets/level_tiles_8x8.png",
         "Failed to load bitmap: \"assets/level_tiles_8x8.png\". Error: \"stbi_load failed\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each case gets a fresh copy, so every case lacks exactly one file.
        AssetsWithout assets(c.missing);
        // The working directory changes inside the block, just before create_game, which opens
        // relative paths such as assets/level0.txt and so reads the incomplete copy.
        EXPECT_FATAL(
            {
                if (chdir(assets.folder.path.c_str()) != 0) std::abort();
                create_game();
            },
            c.message);
    }
}

}  // namespace
