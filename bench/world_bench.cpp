// The frame step with the real assets, the player walking, beside the cost of
// copying one frame's pixels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bitmap/screen.h"
#include "game/game.h"

namespace {

Game walking_game() {
    std::filesystem::current_path(VELD_SOURCE_DIR);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device needed
    Game game = create_game();
    game.audio.reset();  // silent: no audio thread drains the queues at this pace
    return game;
}

void BM_UpdateFrame(benchmark::State& state) {
    Game game = walking_game();
    if (state.range(0) == 0) game.backgrounds.clear();
    Bitmap frame = new_bitmap(screen_width, screen_height);
    long i = 0;
    for (auto _ : state) {
        const bool right = i++ % 240 < 120;  // walk right, then back
        game.input.held[std::size_t(GameKey::Right)] = right;
        game.input.held[std::size_t(GameKey::Left)] = !right;
        update_frame(game, 1.0f / 60, frame);
        benchmark::DoNotOptimize(frame.store.data());
    }
}
// Argument 1: with the five background layers; 0: without them.
BENCHMARK(BM_UpdateFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The floor: one memcpy of a frame's pixels.
void BM_FrameMemcpy(benchmark::State& state) {
    Bitmap a = new_bitmap(screen_width, screen_height), b = new_bitmap(screen_width, screen_height);
    for (auto _ : state) {
        std::memcpy(b.store.data(), a.store.data(), a.store.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(b.store.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
