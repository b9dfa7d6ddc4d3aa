#include "audio/sound/song.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "audio/sound/notes.h"
#include "audio/sound/remainder.h"
#include "convert.h"
#include "fail.h"

namespace {

using namespace notes;
constexpr double _ = 0;  // rest

// The note tables stand in rows of 16 steps.
// clang-format off
// Bass line, a quarter beat per step.
constexpr double bass[] = {
    _, _, D2, D2, _, D2, D2, _, D2, D2, _, _, _,   _,   _,   _,
    _, _, E2, E2, _, E2, E2, _, E2, E2, _, _, _,   _,   _,   _,
    _, _, G2, G2, _, G2, G2, _, G2, G2, _, _, _,   _,   _,   _,
    _, _, A2, A2, _, A2, A2, _, A2, A2, _, _, G2,  G2,  G2,  _,
    _, _, D2, D2, _, D2, D2, _, D2, D2, _, _, _,   _,   _,   _,
    _, _, E2, E2, _, E2, E2, _, E2, E2, _, _, _,   _,   _,   _,
    _, _, G2, G2, _, G2, G2, _, G2, G2, _, _, Cs2, Cs2, Cs2, _,
    D2, D2, _, D2, D2, _, D2, D2, D2, _, _, _, _,  _,   _,   _,
};

// Low line, a beat per step.
constexpr double low[] = {
    D4, D4, D4, A3, C4, C4, C4, A3, G3, G3, G3, F3, A3, A3, A3, _,
    D4, D4, D4, A3, C4, C4, C4, A3, G3, G3, G3, F3, D3, D3, D3, _,
};

// High line, a beat per step.
constexpr double high[] = {
    A4, A4, A4, F4, G4, G4, G4, D4, F4, F4, F4, Cs4, E4, E4, E4, _,
    A4, A4, A4, F4, G4, G4, G4, D4, F4, F4, F4, G4,  A4, A4, A4, _,
};

// Lead, a quarter beat per step, twice per loop.
constexpr double lead[] = {
    _, _, D5, _, D5, _, C5, A4, _, _, _, _, _, _, _, _,
    _, _, A4, _, A4, _, C5, D5, _, _, _, _, _, _, _, _,
    _, _, D5, _, D5, _, F5, D5, _, _, _, _, _, _, _, _,
    _, _, C5, _, C5, _, B4, A4, _, _, _, _, _, _, _, _,
};

// Percussion, a quarter beat per step, twice per loop; the noise ignores the
// pitch, so C3 only marks a hit.
constexpr double drums[] = {
    _, _, _, _, C3, _, _, _, _, _, _,  _, C3, _, _, _,
    _, _, _, _, C3, _, _, _, _, _, _,  _, C3, _, _, _,
    _, _, _, _, C3, _, _, _, _, _, _,  _, C3, _, _, _,
    _, _, _, _, C3, _, _, _, _, _, C3, _, C3, _, _, _,
};
// clang-format on

static_assert(std::size(bass) == 128 && std::size(low) == 32 && std::size(high) == 32 &&
              std::size(lead) == 64 && std::size(drums) == 64);

constexpr double loop_beats = 32;

}  // namespace

Song build_song() {
    Song song;
    song.tracks = {{
        {square_wave, bass, 32, 0.1},
        {triangle_wave, low, 32, 0.1},
        {sine_table_wave, high, 32, 0.1},
        {triangle_wave, lead, 16, 0.1},
        {noise_wave, drums, 16, 0.1},
    }};
    return song;
}

std::size_t track_step(const Track& track, double loop) {
    const double beats = double(track.beats);
    const bool power_of_two = (track.beats & (track.beats - 1)) == 0;
    const double position = power_of_two ? fmod_pow2(loop, beats) : std::fmod(loop, beats);
    return trunc_sat<std::size_t>(std::floor(position / beats * double(track.notes.size())));
}

double music_sample(double t, const MusicTimes& times, const ColourLevels& levels, Song& song) {
    // The music waits for red, and after a death pauses for three seconds.
    if (!(times.red_start > 0)) return 0;
    const double start = std::max(times.red_start + 1, times.death_time + 3);
    if (!(t > start)) return 0;
    const double beat = (t - start) * 2;  // 120 beats a minute
    const double loop = fmod_pow2(beat, loop_beats);

    // Layers by the most advanced colour; every start of the music begins bare.
    auto& volume = song.layer_volumes;
    if (beat < 0.1) volume.fill(0);
    if (times.green_start > 0) {
        volume[3] = t - times.green_start < 1 ? levels.green : 256;
        volume[0] = volume[1] = volume[2] = volume[4] = 256;
    } else if (times.blue_start > 0) {
        volume[1] = t - times.blue_start < 1 ? levels.blue : 256;
        if ((t - std::max(times.blue_start, times.death_time + 3)) * 2 > loop_beats)
            volume[2] = 256;
        volume[0] = volume[4] = 256;
    } else {
        volume[0] = 256;
        if (beat > loop_beats) volume[4] = 256;
    }

    double sum = 0;
    for (std::size_t i = 0; i < track_count; ++i) {
        if (volume[i] == 0) continue;
        const Track& track = song.tracks[i];
        const double f = at(track.notes, track_step(track, loop));
        if (f == 0) continue;
        sum += track.waveform(t, f) * ((double(volume[i]) * track.volume) * 0.00390625);
    }
    return sum;
}
