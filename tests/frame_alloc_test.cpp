// The frame step allocates nothing: global operator new counts what the main
// thread asks for while counting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "bitmap/screen.h"
#include "game/game.h"
#include "heard.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc{};
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(FrameAllocations, NoKindOfFrameAllocates) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Game game = create_game();
    Heard heard = listen(game);
    long colours_sent = 0;
    Bitmap frame = new_bitmap(screen_width, screen_height);

    // Play, a pick-up of red and of green, an enemy death, and the king, each
    // at the first play frame from its time on: every kind of frame, with the
    // sends of each.
    long frames_of[3] = {};  // play, death, victory
    long allocations_of[3] = {};
    bool met_enemy = false, took_king = false;
    const Vec2 king_at = game.masks[3].position;
    for (int i = 0; i < 1200; ++i) {
        const bool right = i % 40 < 20;  // back and forth about the start
        game.input.held[std::size_t(GameKey::Right)] = right;
        game.input.held[std::size_t(GameKey::Left)] = !right;
        game.input.held[std::size_t(GameKey::Jump)] = i % 50 < 20;
        game.input.pressed[std::size_t(GameKey::Jump)] = i % 50 == 0;
        game.input.pressed[std::size_t(GameKey::Red)] = i % 70 == 0;
        Player& player = game.player;
        if (!player.dead && !player.won) {
            if (i >= 200 && game.masks[0].in_scene) game.masks[0].position = player.position;
            if (i >= 260 && game.masks[1].in_scene) game.masks[1].position = player.position;
            if (i >= 300 && !game.masks[1].in_scene && !met_enemy) {
                game.active_colour = colour_green;
                player.position = game.enemies[0].position + Vec2{-10, -6};
                met_enemy = true;
            }
            if (i >= 600 && !took_king) {
                game.masks[3].position = player.position;
                took_king = true;
            }
        }
        if (took_king && !game.masks[3].in_scene) game.masks[3].position = king_at;

        const int kind = game.player.won ? 2 : game.player.dead ? 1 : 0;
        const std::size_t bag = game.bag.masks.size();
        allocations = 0;
        counting = true;
        update_frame(game, 1.0f / 60, frame);
        counting = false;
        colours_sent += long(heard.take_colours().size());
        heard.take_sounds();
        // A respawn copies the bag and the enemy, a pick-up its mask: those
        // frames do not count.
        const bool respawned = kind != 0 && !game.player.dead && !game.player.won;
        if (respawned || game.bag.masks.size() != bag) continue;
        ++frames_of[kind];
        allocations_of[kind] += allocations;
    }
    EXPECT_GE(frames_of[0], 600);
    EXPECT_GE(frames_of[1], 80);   // 1.5 s
    EXPECT_GE(frames_of[2], 140);  // 2.5 s
    EXPECT_EQ(allocations_of[0], 0);
    EXPECT_EQ(allocations_of[1], 0);
    EXPECT_EQ(allocations_of[2], 0);
    EXPECT_EQ(colours_sent, 1200);
}

TEST(FrameAllocations, TheCounterSeesTheLibrary) {
    Mask mask;
    mask.scene = new_bitmap(16, 16);
    allocations = 0;
    counting = true;
    const Mask copy = clone_mask(mask);
    counting = false;
    EXPECT_EQ(allocations, 1);  // the one owned store
}

}  // namespace
