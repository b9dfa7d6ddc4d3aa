#include <benchmark/benchmark.h>

#include <vector>

#include "audio/render.h"

namespace {

// One 512-frame buffer with every layer of the music and every voice sounding,
// as a share of the time the buffer plays for.
void render_full_mix(benchmark::State& bench) {
    auto [sound_sender, sound_receiver] = make_channel<SoundCommand>();
    auto [colour_sender, colour_receiver] = make_channel<ColourLevels>();
    RenderState state{.sound_receiver = std::move(sound_receiver),
                      .colour_receiver = std::move(colour_receiver),
                      .rate = 48000};
    state.music_times = {.red_start = 1, .green_start = 2, .blue_start = 3};
    state.time = state.last_time = 100;  // past every layer's entry
    std::vector<float> buffer(1024);
    for (auto _ : bench) {
        // Restart the voices at each buffer so that all four play in it.
        state.footsteps_active = state.jump_active = state.pickup_active = state.death_active =
            true;
        state.footsteps_start = state.jump_start = state.pickup_start = state.death_start =
            state.time;
        render_audio(state, buffer.data(), buffer.size(), SampleFormat::F32);
        benchmark::DoNotOptimize(buffer.data());
    }
    const double buffer_seconds = 512.0 / 48000;
    bench.counters["share_of_real_time"] =
        benchmark::Counter(double(bench.iterations()) * buffer_seconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(render_full_mix);

}  // namespace
