// The drawing operations on a frame of the screen's size, in ns per placed
// pixel, with a plain copy of the frame as the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

#include "bitmap/bitmap.h"
#include "bitmap/font/font.h"
#include "bitmap/screen.h"

namespace {

// Seconds per placed pixel (shown as "1.5n" for 1.5 ns).
void per_pixel(benchmark::State& state, double pixels_per_iteration) {
    // The counter value is multiplied by the iteration count, divided by the elapsed time, then
    // inverted. For example, 256 pixels over 1000 iterations in 0.5 ms is 512 million per second,
    // shown as about 1.95n.
    state.counters["per_px"] =
        benchmark::Counter(pixels_per_iteration, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// A sprite as drawn art looks: an opaque body of random colours whose rows
// start and end at different columns, transparent around it.
Bitmap random_sprite(uint64_t w, uint64_t h, uint32_t seed) {
    // A fixed seed makes every run draw the same sprite, so timings compare across runs.
    std::mt19937 rng(seed);
    Bitmap b = new_bitmap(w, h);
    for (uint64_t y = 0; y < h; ++y) {
        // Each row's span starts at a random column from 0 to w/4 and ends up to w/4 columns short
        // of the edge. For w = 8 that is from 0..2 to 6..8, so 4 to 8 opaque pixels per row.
        const uint64_t from = rng() % (w / 4 + 1), to = w - rng() % (w / 4 + 1);
        // Alpha is forced to 0xFF, and only the low 24 colour bits are random.
        for (uint64_t x = from; x < to; ++x) b.store[y * w + x] = 0xFF000000 | (rng() & 0xFFFFFF);
    }
    return b;
}

// A background layer: sky (transparent) above ragged hills.
Bitmap background_layer() {
    std::mt19937 rng(3);
    Bitmap b = new_bitmap(320, 324);
    for (uint64_t x = 0; x < 320; ++x) {
        // The hill top follows a sine of 40 rows amplitude with a period of about 107 columns
        // (2π·17), plus 0 to 5 rows of jitter per column.
        const uint64_t top = 80 + uint64_t(40 * std::sin(double(x) / 17)) + rng() % 6;
        // Masking each channel with 0x7F keeps it at or below 127.
        for (uint64_t y = top; y < 324; ++y) b.store[y * 320 + x] = 0xFF000000 | (rng() & 0x7F7F7F);
    }
    return b;
}

// A 16 by 16 radial fall-off with the given peak, enlarged 16 times.
Bitmap glow(double peak, double radius) {
    Bitmap small = new_bitmap(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Distance from the grid's centre (7.5, 7.5) in units of radius, so d reaches 1 at
            // radius pixels out.
            const double d = std::hypot(x - 7.5, y - 7.5) / radius;
            // The fall-off peak·(1 − d²), floored at 0, goes into the low bits under full alpha.
            // For peak 384 and radius 8, the four centre pixels (d ≈ 0.088) get 381.
            small.store[y * 16 + x] = 0xFF000000 | uint32_t(peak * std::max(0.0, 1 - d * d));
        }
    Bitmap map = new_bitmap(256, 256);
    draw_scaled(small, map, 0, 0, 16, 16);
    return map;
}

struct Scene {
    Bitmap frame = new_bitmap(screen_width, screen_height);
    Bitmap light_map = glow(384, 8), ambient_map = glow(150, 4);
    int32_t player_x = 120, player_y = 120;
    // The map origin sits 128 pixels, half a 256-pixel map, left of and above the player: (-8, -8)
    // for a player at (120, 120).
    int32_t map_x = player_x - 128, map_y = player_y - 128;
    uint32_t tint = 0xFFE0A040;
};

void BM_FrameCopy(benchmark::State& state) {
    Scene s;
    Bitmap target = new_bitmap(screen_width, screen_height);
    for (auto _ : state) {
        std::memcpy(target.store.data(), s.frame.store.data(), s.frame.store.size() * 4);
        benchmark::DoNotOptimize(target.store.data());
        benchmark::ClobberMemory();
    }
    per_pixel(state, double(screen_width * screen_height));
}

void BM_Unscaled(benchmark::State& state) {
    Scene s;
    const Bitmap tile = random_sprite(8, 8, 1);
    for (auto _ : state) {
        // 33 by 27 tiles of 8 pixels from (-4, -4) reach column 259 and row 211. The counter uses
        // the screen's pixel count, not the 57024 tile pixels drawn.
        for (int32_t j = 0; j < 27; ++j)
            for (int32_t i = 0; i < 33; ++i) draw_unscaled(tile, s.frame, i * 8 - 4, j * 8 - 4);
        benchmark::ClobberMemory();
    }
    per_pixel(state, double(screen_width * screen_height));
}

void BM_PlayerVariant(benchmark::State& state) {
    Scene s;
    const Bitmap player = random_sprite(16, 16, 2);
    for (auto _ : state) {
        draw_scaled_variant(player, s.frame, s.player_x, s.player_y, -1, 1, 2);
        benchmark::ClobberMemory();
    }
    per_pixel(state, 16 * 16);
}

void BM_BackgroundLit(benchmark::State& state) {
    Scene s;
    const Bitmap layer = background_layer();
    for (auto _ : state) {
        // The layer's corner is placed 37 columns left of and 61 rows above the frame's corner.
        draw_scaled_lit(layer, s.frame, -37, -61, 1, 1, s.tint, s.ambient_map, s.light_map, s.map_x,
                        s.map_y);
        benchmark::ClobberMemory();
    }
    per_pixel(state, double(screen_width * screen_height));
}

void BM_TilesLit(benchmark::State& state) {
    Scene s;
    const Bitmap tile = random_sprite(8, 8, 4);
    for (auto _ : state) {
        for (int32_t j = 0; j < 27; ++j)
            for (int32_t i = 0; i < 33; ++i)
                draw_lit_at(tile, s.frame, i * 8 - 4, j * 8 - 4, (i + j) % 2 == 0, 0xFF0000, s.tint,
                            s.ambient_map, s.light_map, s.map_x, s.map_y);
        benchmark::ClobberMemory();
    }
    per_pixel(state, double(screen_width * screen_height));
}

void BM_EnemyLit(benchmark::State& state) {
    Scene s;
    const Bitmap enemy = random_sprite(16, 8, 5);
    for (auto _ : state) {
        // The tint here is 0xFFE0A040 & 0xFFFFE0 = 0x00E0A040, which clears its top byte and
        // leaves the rest unchanged.
        draw_scaled_lit_at(enemy, s.frame, 60, 150, -1, 1, true, 0x00FF00, s.tint & 0xFFFFE0,
                           s.ambient_map, s.light_map, s.map_x, s.map_y);
        benchmark::ClobberMemory();
    }
    per_pixel(state, 16 * 8);
}

void BM_Text(benchmark::State& state) {
    Scene s;
    const Font font = build_font();
    for (auto _ : state) {
        draw_text(s.frame, font, "U DIED :(", 100, 50, 0xFFFF0000);
        benchmark::ClobberMemory();
    }
    per_pixel(state, 9 * 25);  // glyph cells
}

}  // namespace

BENCHMARK(BM_FrameCopy);
BENCHMARK(BM_Unscaled);
BENCHMARK(BM_PlayerVariant);
BENCHMARK(BM_BackgroundLit);
BENCHMARK(BM_TilesLit);
BENCHMARK(BM_EnemyLit);
BENCHMARK(BM_Text);
