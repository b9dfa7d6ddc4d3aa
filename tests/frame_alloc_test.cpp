// The frame step allocates nothing: global operator new counts what the main
// thread asks for while counting is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/game.h"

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

TEST(FrameAllocations, PlayFramesAllocateNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Game game = create_game();
    game.audio.reset();  // the queues grow when no audio thread drains them at frame pace
    Bitmap frame = new_bitmap(256, 208);
    int plain_frames = 0;
    long plain_allocations = 0;
    for (int i = 0; i < 600; ++i) {
        // Walk right, then left, with a jump now and then.
        const bool right = i % 240 < 120;
        game.input.held[std::size_t(GameKey::Right)] = right;
        game.input.held[std::size_t(GameKey::Left)] = !right;
        const bool jump = i % 50 == 0;
        game.input.held[std::size_t(GameKey::Jump)] = i % 50 < 20;
        game.input.pressed[std::size_t(GameKey::Jump)] = jump;

        const bool was_playing = !game.player.dead && !game.player.won;
        const std::size_t bag = game.bag.masks.size();
        allocations = 0;
        counting = true;
        update_frame(game, 1.0f / 60, frame);
        counting = false;
        // Respawns and pick-ups copy bitmaps: those frames do not count.
        if (was_playing && !game.player.dead && !game.player.won && game.bag.masks.size() == bag) {
            ++plain_frames;
            plain_allocations += allocations;
        }
    }
    EXPECT_GE(plain_frames, 300);
    EXPECT_EQ(plain_allocations, 0);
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
