#include <gtest/gtest.h>

#include <array>

#include "audio/sound/notes.h"
#include "audio/sound/song.h"
#include "audio/sound/voice.h"

namespace {

using Volumes = std::array<uint32_t, track_count>;

// The part one full-volume layer adds: waveform × 0.1.
double full(Waveform wave, double t, double f) {
    return wave(t, f) * ((256.0 * 0.1) * 0.00390625);
}

TEST(Music, WaitsForRed) {
    Song song = build_song();
    const MusicTimes times{.green_start = 2, .blue_start = 3, .death_time = 0};
    for (double t : {0.0, 3.25, 10.0, 100.0})
        EXPECT_EQ(music_sample(t, times, {224, 224, 224}, song), 0) << t;
}

TEST(Music, BassOneSecondAfterRed) {
    Song song = build_song();
    const MusicTimes times{.red_start = 1.5};
    EXPECT_EQ(music_sample(3.0, times, {224, 0, 0}, song), 0);
    // Beat 0.5: the bass at step 2, D2, on the odd half of its period.
    EXPECT_EQ(music_sample(3.25, times, {224, 0, 0}, song), 0.1);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 0, 0, 0, 0}));
    // The percussion joins after the first full loop.
    music_sample(19.0, times, {224, 0, 0}, song);
    EXPECT_EQ(song.layer_volumes[4], 0u);
    music_sample(19.01, times, {224, 0, 0}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 0, 0, 0, 256}));
}

TEST(Music, PausesAfterDeathAndRestartsBare) {
    Song song = build_song();
    const ColourLevels red{224, 0, 0};
    music_sample(19.5, {.red_start = 1.5}, red, song);
    ASSERT_EQ(song.layer_volumes, (Volumes{256, 0, 0, 0, 256}));

    const MusicTimes times{.red_start = 1.5, .death_time = 20};
    for (double t : {20.0, 21.0, 22.99, 23.0}) EXPECT_EQ(music_sample(t, times, red, song), 0) << t;
    // From beat 0 again: the first frames reset the layers.
    music_sample(23.01, times, red, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 0, 0, 0, 0}));
    EXPECT_EQ(music_sample(23.25, times, red, song), full(square_wave, 23.25, notes::D2));
    music_sample(39.0, times, red, song);
    EXPECT_EQ(song.layer_volumes[4], 0u);
    music_sample(39.1, times, red, song);
    EXPECT_EQ(song.layer_volumes[4], 256u);
}

TEST(Music, StepsAtLoopPosition) {
    const Song song = build_song();
    const std::size_t expected[] = {65, 16, 16, 1, 1};
    for (std::size_t i = 0; i < track_count; ++i)
        EXPECT_EQ(track_step(song.tracks[i], 16.3), expected[i]) << "track " << i;
    static constexpr double twelve[12] = {};
    EXPECT_EQ(track_step({square_wave, twelve, 3, 0.1}, 16.3), 5u);  // 1.3 of 3 beats
    // The last step of each table just before the loop ends.
    const std::size_t last[] = {127, 31, 31, 63, 63};
    for (std::size_t i = 0; i < track_count; ++i)
        EXPECT_EQ(track_step(song.tracks[i], 31.999), last[i]) << "track " << i;
}

TEST(Music, BlueLayers) {
    Song song = build_song();
    const MusicTimes times{.red_start = 1.5, .blue_start = 30};
    // Beat 55, loop 23: the bass rests, the low line plays A3 at the blue level, a drum hit.
    EXPECT_EQ(music_sample(30.5, times, {0, 0, 96}, song),
              triangle_wave(30.5, notes::A3) * ((96.0 * 0.1) * 0.00390625) +
                  full(noise_wave, 30.5, notes::C3));
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 96, 0, 0, 256}));
    music_sample(30.7, times, {0, 0, 32}, song);
    EXPECT_EQ(song.layer_volumes[1], 32u);  // follows the level down
    music_sample(31.0, times, {0, 0, 0}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 0, 0, 256}));
    music_sample(46.0, times, {0, 0, 0}, song);
    EXPECT_EQ(song.layer_volumes[2], 0u);
    music_sample(46.01, times, {0, 0, 0}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 0, 256}));
}

TEST(Music, BlueHighLineWaitsForTheEndOfTheDeathPause) {
    Song song = build_song();
    const MusicTimes times{.red_start = 1.5, .blue_start = 30, .death_time = 40};
    music_sample(59.0, times, {0, 0, 224}, song);  // 16 s after the pause ends at 43
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 0, 0, 256}));
    music_sample(59.01, times, {0, 0, 224}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 0, 256}));
}

TEST(Music, GreenLayers) {
    Song song = build_song();
    const MusicTimes times{.red_start = 1.5, .green_start = 50};
    music_sample(50.2, times, {0, 32, 0}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 32, 256}));
    music_sample(50.4, times, {0, 160, 0}, song);
    EXPECT_EQ(song.layer_volumes[3], 160u);
    // Beat 96, loop 0: bass rests; low D4, high A4, lead and percussion rest.
    const double t = 51.0;
    EXPECT_EQ(music_sample(t, times, {0, 0, 0}, song),
              full(triangle_wave, t, notes::D4) + full(sine_table_wave, t, notes::A4));
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 256, 256}));
}

double counted_wave_calls = 0;
double counting_wave(double, double) {
    ++counted_wave_calls;
    return 1;
}

TEST(Music, RestsAndSilentLayersSkipTheWaveform) {
    static constexpr double rest[] = {0};
    static constexpr double tone[] = {440};
    Song song = build_song();
    for (Track& track : song.tracks) track = {counting_wave, rest, 32, 0.1};
    song.tracks[4].notes = tone;  // its layer stays 0 in the red state
    counted_wave_calls = 0;
    EXPECT_EQ(music_sample(5.0, {.red_start = 1.5}, {224, 0, 0}, song), 0);
    EXPECT_EQ(counted_wave_calls, 0);
}

struct VoiceCase {
    SoundKind kind;
    double after_start;
    double expected_note;  // negative: the voice is silent
};

TEST(Voices, StepsAndRests) {
    const double s = 1;  // start
    const VoiceCase cases[] = {
        {SoundKind::Jump, 0.0, notes::C4},       {SoundKind::Jump, 0.03, notes::E4},
        {SoundKind::Jump, 0.09, notes::C5},      {SoundKind::Jump, 0.1, -1},
        {SoundKind::Footsteps, 0.1, notes::D2},  {SoundKind::Footsteps, 0.2, -1},
        {SoundKind::Footsteps, 0.31, notes::D2}, {SoundKind::Footsteps, 3.05, notes::D2},
        {SoundKind::Death, 0.05, notes::D2},     {SoundKind::Death, 0.3, 0},
        {SoundKind::Death, 1.9, 0},              {SoundKind::Death, 2.0, -1},
        {SoundKind::Pickup, 0.15, notes::A4},    {SoundKind::Pickup, 0.45, notes::A5},
        {SoundKind::Pickup, 0.5, -1},
    };
    for (const auto& c : cases) {
        const Voice voice = effect_voice(c.kind);
        const double t = s + c.after_start;
        const double expected = c.expected_note < 0 ? 0 : 0.1 * voice.waveform(t, c.expected_note);
        EXPECT_EQ(sample_voice(voice, t, s), expected)
            << "kind " << int(c.kind) << " at +" << c.after_start;
    }
    // A rest of the death voice is the square wave at 0 Hz: a constant -0.1.
    EXPECT_EQ(sample_voice(effect_voice(SoundKind::Death), s + 0.3, s), -0.1);
}

}  // namespace
