// The recorded playthrough, fed frame by frame through the real game and its
// real assets (without sound), takes the red, blue and green masks and then
// the king mask, and never dies on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bitmap/screen.h"
#include "game/game.h"
#include "game/replay.h"

namespace {

bool shows_colour(const Bitmap& frame, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (frame.pixels()[std::size_t(y) * frame.stride + x] == colour) return true;
    return false;
}

}  // namespace

TEST(Playthrough, TakesEveryMaskAndWins) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // should the game open its sound
    Game game = create_game();
    game.audio.reset();
    const std::vector<InputStretch> script =
        read_input_script(VELD_SOURCE_DIR "/tests/data/playthrough.txt");
    Bitmap frame = new_bitmap(screen_width, screen_height);
    std::vector<uint32_t> taken;
    std::size_t bag_before = game.bag.masks.size();
    int died_on_line = 0;
    replay(game, script, frame, [&](const ReplayStep& step) {
        if (game.player.dead) {
            died_on_line = step.stretch.line;
            return false;
        }
        if (game.bag.masks.size() > bag_before) {
            const uint32_t colour = game.bag.masks.back().colour;
            taken.push_back(colour);
            EXPECT_EQ(game.active_colour, colour);
            if (!game.checkpoint) {
                ADD_FAILURE() << "no checkpoint after taking a mask";
                return false;
            }
            EXPECT_EQ(game.checkpoint->colour, colour);
        }
        bag_before = game.bag.masks.size();
        return !game.player.won;
    });
    ASSERT_FALSE(game.player.dead) << "died at (" << game.player.position.x << ", "
                                   << game.player.position.y << "), script line " << died_on_line;
    EXPECT_EQ(taken, (std::vector<uint32_t>{colour_red, colour_blue, colour_green}));
    ASSERT_TRUE(game.player.won) << "the script ends at (" << game.player.position.x << ", "
                                 << game.player.position.y << ")";
    EXPECT_EQ(game.active_colour, colour_king);
    EXPECT_FALSE(game.masks[3].in_scene);

    update_frame(game, replay_frame_time, frame);  // the victory text shows from the next frame
    EXPECT_TRUE(shows_colour(frame, 100, 50, 140, 56, 0xFF00FF00));
}
