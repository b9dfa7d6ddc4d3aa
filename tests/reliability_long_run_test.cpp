// Long runs: the recorded playthrough over and over, idle play with the sound
// messages, and the render callback past 2048 s of audio time. Nothing crashes
// and the heap stops growing once the game has respawned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count (its header comes with clang only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "audio/render.h"
#include "bitmap/screen.h"
#include "game/game.h"
#include "game/replay.h"
#include "heard.h"

namespace {

// Bytes the program holds on the heap right now, on every thread.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;  // runs shorter stretches
#else
constexpr bool sanitized = false;
#endif

void play(Game& game, const HeldKeys& keys, float dt, Bitmap& frame) {
    apply_keys(game.input, keys);
    update_frame(game, dt, frame);
}

TEST(LongRun, TheReplayedPlaythroughHoldsItsMemory) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Game game = create_game();
    game.audio.reset();  // heap use must repeat exactly, so no audio thread
    const std::vector<InputStretch> script =
        read_input_script(VELD_SOURCE_DIR "/tests/data/playthrough.txt");
    Bitmap frame = new_bitmap(screen_width, screen_height);
    const HeldKeys none{};

    const int rounds = sanitized ? 2 : 3;
    std::vector<std::size_t> held_after_round;
    held_after_round.reserve(rounds);
    long frames = 0;
    for (int round = 0; round < rounds; ++round) {
        game.checkpoint.reset();
        respawn_at_checkpoint(game);
        frames += replay(game, script, frame, [&](const ReplayStep&) { return !game.player.won; });
        ASSERT_TRUE(game.player.won) << "round " << round;
        // The victory animation, then the respawn at the last checkpoint.
        while (game.player.won) play(game, none, 1.0f / 60, frame), ++frames;
        for (int f = 0; f < 60; ++f, ++frames) play(game, none, 1.0f / 60, frame);
        held_after_round.push_back(heap_in_use());
    }
    EXPECT_GT(frames, rounds * 2400L);
    for (int round = 1; round < rounds; ++round)
        EXPECT_EQ(held_after_round[round], held_after_round[0]) << round;
}

TEST(LongRun, IdlePlayWithTheSoundMessagesHoldsItsMemory) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Game game = create_game();
    // The messages go out every frame and are taken every frame, as the audio
    // thread does at its own pace; without that thread the heap repeats exactly.
    Heard heard = listen(game);
    Bitmap frame = new_bitmap(screen_width, screen_height);

    // Stretches of standing, walking, jumping and the colour keys, at frame
    // times from none to far beyond the cap.
    auto keys = [](long i) {
        HeldKeys held{};
        const long phase = i / 90 % 8;
        held[std::size_t(GameKey::Left)] = phase == 1 || phase == 5;
        held[std::size_t(GameKey::Right)] = phase == 3 || phase == 6;
        held[std::size_t(GameKey::Jump)] = (phase == 5 || phase == 7) && i % 40 < 10;
        held[std::size_t(GameKey::Red) + std::size_t(i / 30 % 3)] = phase == 4;
        return held;
    };
    const float dts[] = {1.0f / 60, 1.0f / 144, 0, 1.0f / 30, 0.25f, 1e30f, 1.0f / 60, 1e-7f};

    // A few bytes a frame that stay reachable show in any stretch of frames.
    const long frames = sanitized ? 3000 : 9000;
    const long settle = frames / 6;
    std::size_t baseline = 0;
    long grown = 0;
    for (long i = 0; i < frames; ++i) {
        play(game, keys(i), dts[i % std::size(dts)], frame);
        heard.take_sounds();
        heard.take_colours();
        if (i == settle) baseline = heap_in_use();
        if (i > settle && i % 100 == 0 && heap_in_use() != baseline) ++grown;
    }
    EXPECT_EQ(grown, 0) << "from " << baseline << " to " << heap_in_use();
}

TEST(LongRun, TheRenderCallbackPast2048SecondsWithTheGamesMessages) {
    auto [sound_sender, sound_receiver] = make_channel<SoundCommand>();
    auto [colour_sender, colour_receiver] = make_channel<ColourLevels>();
    RenderState state{.sound_receiver = std::move(sound_receiver),
                      .colour_receiver = std::move(colour_receiver),
                      .rate = 48000};
    std::vector<float> buffer(1024);
    std::vector<double> late_starts;  // of the buffers from 2048 s on
    late_starts.reserve(100);
    std::size_t held_early = 0, held_late = 0;
    bool finite = true, in_range = true;

    testing::internal::CaptureStdout();
    for (long b = 0; state.time < 2048.1; ++b) {
        const double t = state.time;
        if (t > 2048) late_starts.push_back(t);
        // About one and a half frames of the game per buffer; the colours come
        // in near the end, where the music then plays with every layer.
        const uint32_t level = t > 2030 ? 224 : 0;
        colour_sender.send({level, t > 2036 ? level : 0, t > 2033 ? level : 0});
        if (b % 2) colour_sender.send({level, 0, 0});
        if (b % 4000 == 0) sound_sender.send({SoundKind::Jump, true});
        if (b % 9000 == 10) sound_sender.send({SoundKind::Death, true});
        if (b % 5000 == 20) sound_sender.send({SoundKind::Pickup, true});
        if (b % 3000 == 30) sound_sender.send({SoundKind::Footsteps, b % 6000 == 30});
        render_audio(state, buffer.data(), buffer.size(), SampleFormat::F32);
        if (b == 1000) held_early = heap_in_use();
        if (b % 97 == 0 || t > 2040)
            for (float v : buffer) {
                finite = finite && std::isfinite(v);
                in_range = in_range && std::abs(v) <= 1.0f;
            }
    }
    held_late = heap_in_use();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(finite);
    EXPECT_TRUE(in_range);
    EXPECT_EQ(held_late, held_early);
    EXPECT_GT(state.music_times.green_start, 2030);
    // The clock line at the very first frame, then at the first frame of every
    // buffer from 2048 s on, and nowhere else.
    std::vector<double> timing_at;
    const std::string prefix = "Timing error! t: ";
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        if (out.compare(at, prefix.size(), prefix) == 0)
            timing_at.push_back(std::strtod(out.c_str() + at + prefix.size(), nullptr));
    ASSERT_GT(late_starts.size(), 5u);
    std::vector<double> wanted{0};
    wanted.insert(wanted.end(), late_starts.begin(), late_starts.end());
    EXPECT_EQ(timing_at, wanted);
}

}  // namespace
