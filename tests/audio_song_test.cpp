#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound/song.h"
#include "audio/sound/voice.h"
#include "notes_by_name.h"

namespace {

using Volumes = std::array<uint32_t, track_count>;

std::vector<std::string> words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Every note of a table, by name.
void expect_notes(std::span<const double> notes, const char* names, const std::string& what) {
    const std::vector<std::string> expected = words(names);
    ASSERT_EQ(notes.size(), expected.size()) << what;
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i], pitch(expected[i])) << what << " step " << i << ": " << expected[i];
}

TEST(Song, TracksAsWritten) {
    const struct {
        Waveform wave;
        uint64_t beats;
        const char* notes;
    } tracks[] = {
        {square_wave, 32,
         "0 0 D2 D2 0 D2 D2 0 D2 D2 0 0 0 0 0 0     0 0 E2 E2 0 E2 E2 0 E2 E2 0 0 0 0 0 0 "
         "0 0 G2 G2 0 G2 G2 0 G2 G2 0 0 0 0 0 0     0 0 A2 A2 0 A2 A2 0 A2 A2 0 0 G2 G2 G2 0 "
         "0 0 D2 D2 0 D2 D2 0 D2 D2 0 0 0 0 0 0     0 0 E2 E2 0 E2 E2 0 E2 E2 0 0 0 0 0 0 "
         "0 0 G2 G2 0 G2 G2 0 G2 G2 0 0 C#2 C#2 C#2 0   D2 D2 0 D2 D2 0 D2 D2 D2 0 0 0 0 0 0 0"},
        {triangle_wave, 32,
         "D4 D4 D4 A3 C4 C4 C4 A3 G3 G3 G3 F3 A3 A3 A3 0  D4 D4 D4 A3 C4 C4 C4 A3 G3 G3 G3 F3 D3 "
         "D3 D3 0"},
        {sine_table_wave, 32,
         "A4 A4 A4 F4 G4 G4 G4 D4 F4 F4 F4 C#4 E4 E4 E4 0  A4 A4 A4 F4 G4 G4 G4 D4 F4 F4 F4 G4 A4 "
         "A4 A4 0"},
        {triangle_wave, 16,
         "0 0 D5 0 D5 0 C5 A4 0 0 0 0 0 0 0 0  0 0 A4 0 A4 0 C5 D5 0 0 0 0 0 0 0 0 "
         "0 0 D5 0 D5 0 F5 D5 0 0 0 0 0 0 0 0  0 0 C5 0 C5 0 B4 A4 0 0 0 0 0 0 0 0"},
        {noise_wave, 16,
         "0 0 0 0 C3 0 0 0 0 0 0 0 C3 0 0 0  0 0 0 0 C3 0 0 0 0 0 0 0 C3 0 0 0 "
         "0 0 0 0 C3 0 0 0 0 0 0 0 C3 0 0 0  0 0 0 0 C3 0 0 0 0 0 C3 0 C3 0 0 0"},
    };
    const Song song = build_song();
    for (std::size_t i = 0; i < track_count; ++i) {
        const std::string what = "track " + std::to_string(i);
        EXPECT_EQ(song.tracks[i].waveform, tracks[i].wave) << what;
        EXPECT_EQ(song.tracks[i].beats, tracks[i].beats) << what;
        EXPECT_EQ(song.tracks[i].volume, 0.1) << what;
        expect_notes(song.tracks[i].notes, tracks[i].notes, what);
    }
    EXPECT_EQ(song.layer_volumes, (Volumes{}));
}

TEST(Voices, AsWritten) {
    const struct {
        SoundKind kind;
        Waveform wave;
        const char* notes;
        double duration, period;
    } voices[] = {
        {SoundKind::Footsteps, triangle_wave, "D2", 0.15, 0.3},
        {SoundKind::Jump, saw_wave, "C4 E4 G4 C5", 0.1, 0},
        {SoundKind::Death, square_wave, "D2 A1 0 C2 G1 0 A1 F1 0 0 D1 0 D1 D1 D1 0", 2.0, 0},
        {SoundKind::Pickup, saw_wave, "C#5 A4 C#5 E5 A5", 0.5, 0},
    };
    for (const auto& v : voices) {
        const std::string what = "voice " + std::to_string(int(v.kind));
        const Voice voice = effect_voice(v.kind);
        EXPECT_EQ(voice.waveform, v.wave) << what;
        EXPECT_EQ(voice.duration, v.duration) << what;
        EXPECT_EQ(voice.period, v.period) << what;
        EXPECT_EQ(voice.volume, 0.1) << what;
        expect_notes(voice.notes, v.notes, what);
    }
}

// The song with every track answering with its note: music_sample then gives
// the sum of heard(note) × layer gain over the sounding tracks.
Song song_of_notes() {
    Song song = build_song();
    for (Track& track : song.tracks) track.waveform = note_asked;
    return song;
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
    // Beat 0.5 again: D2, with 2 × 23.25 × D2 = 3413.85, an odd integer part.
    EXPECT_EQ(music_sample(23.25, times, red, song), 0.1);
    music_sample(39.0, times, red, song);
    EXPECT_EQ(song.layer_volumes[4], 0u);
    music_sample(39.1, times, red, song);
    EXPECT_EQ(song.layer_volumes[4], 256u);
}

TEST(Music, ARuleLeavesTheVolumesItDoesNotName) {
    // Volumes that earlier frames left, met past the reset of the first 0.05 s
    // (t = 10 is beat 14 with the music starting at 3; t = 20 is beat 34).
    const struct {
        MusicTimes times;
        ColourLevels levels;
        double t;
        Volumes expected;
    } cases[] = {
        {{.red_start = 1.5}, {224, 0, 0}, 10, {256, 160, 160, 160, 160}},
        {{.red_start = 1.5}, {224, 0, 0}, 20, {256, 160, 160, 160, 256}},
        {{.red_start = 1.5, .blue_start = 9.5}, {0, 0, 64}, 10, {256, 64, 160, 160, 256}},
        {{.red_start = 1.5, .green_start = 9.5}, {0, 96, 0}, 10, {256, 256, 256, 96, 256}},
    };
    for (const auto& c : cases) {
        Song song = build_song();
        song.layer_volumes.fill(160);
        music_sample(c.t, c.times, c.levels, song);
        EXPECT_EQ(song.layer_volumes, c.expected) << "t " << c.t;
    }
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
    Song song = song_of_notes();
    const MusicTimes times{.red_start = 1.5, .blue_start = 30};
    // Beat 55, loop 23: the bass rests, the low line plays A3 at the blue level, a drum hit.
    EXPECT_EQ(music_sample(30.5, times, {0, 0, 96}, song),
              heard("A3") * (96 * 0.1 / 256) + heard("C3") * 0.1);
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
    Song song = song_of_notes();
    const MusicTimes times{.red_start = 1.5, .green_start = 50};
    music_sample(50.2, times, {0, 32, 0}, song);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 32, 256}));
    music_sample(50.4, times, {0, 160, 0}, song);
    EXPECT_EQ(song.layer_volumes[3], 160u);
    // Beat 96, loop 0: bass rests; low D4, high A4, lead and percussion rest.
    EXPECT_EQ(music_sample(51.0, times, {0, 0, 0}, song), heard("D4") * 0.1 + heard("A4") * 0.1);
    EXPECT_EQ(song.layer_volumes, (Volumes{256, 256, 256, 256, 256}));
    // Beat 96.5, loop 0.5: the bass D2, low D4, high A4 and the lead's D5.
    EXPECT_EQ(music_sample(51.25, times, {0, 0, 0}, song),
              heard("D2") * 0.1 + heard("D4") * 0.1 + heard("A4") * 0.1 + heard("D5") * 0.1);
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

TEST(Voices, StepsAndRests) {
    // Which note each voice plays, through note_asked: 0.1 × heard(the note), 0 when silent.
    const struct {
        SoundKind kind;
        double start, t;
        const char* note;  // nullptr: silent
    } cases[] = {
        {SoundKind::Jump, 1, 1, "C4"},
        {SoundKind::Jump, 1, 1.03, "E4"},
        {SoundKind::Jump, 1, 1.09, "C5"},
        {SoundKind::Jump, 1, 1.1, nullptr},
        {SoundKind::Footsteps, 1, 1.1, "D2"},
        {SoundKind::Footsteps, 1, 1.2, nullptr},
        {SoundKind::Footsteps, 1, 1.31, "D2"},
        {SoundKind::Footsteps, 1, 4.05, "D2"},
        {SoundKind::Death, 1, 1.05, "D2"},
        {SoundKind::Death, 1, 1.4, "C2"},
        {SoundKind::Death, 1, 2.9, "0"},
        {SoundKind::Death, 1, 3.0, nullptr},
        {SoundKind::Pickup, 1, 1.15, "A4"},
        {SoundKind::Pickup, 1, 1.45, "A5"},
        {SoundKind::Pickup, 1, 1.5, nullptr},
        // 5 × (0.3 ÷ 0.5) rounds to exactly 3: the fourth note from e = 0.3 on.
        {SoundKind::Pickup, 0, 0.3, "E5"},
    };
    for (const auto& c : cases) {
        Voice voice = effect_voice(c.kind);
        voice.waveform = note_asked;
        EXPECT_EQ(sample_voice(voice, c.t, c.start), c.note ? 0.1 * heard(c.note) : 0)
            << "kind " << int(c.kind) << " at " << c.t << " from " << c.start;
    }
    // A rest of the death voice is the square wave at 0 Hz: a constant -0.1.
    EXPECT_EQ(sample_voice(effect_voice(SoundKind::Death), 1.3, 1), -0.1);
    EXPECT_EQ(sample_voice(effect_voice(SoundKind::Death), 3.1, 1), 0);
}

}  // namespace
