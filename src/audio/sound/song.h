// The step-sequenced song whose layers follow the colours the game has shown.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/messages.h"
#include "audio/sound/wave.h"

struct Track {
    Waveform waveform;
    std::span<const double> notes;  // one frequency per step, 0 = rest
    uint64_t beats;                 // beats the note table spans before it repeats
    double volume;
};

inline constexpr std::size_t track_count = 5;

struct Song {
    std::array<Track, track_count> tracks;
    std::array<uint32_t, track_count> layer_volumes{};  // 0 (silent) to 256 (full)
};

// Audio times of the colours' entries into the music and of the last death;
// 0 = not yet.
struct MusicTimes {
    double red_start = 0;
    double green_start = 0;
    double blue_start = 0;
    double death_time = 0;
};

Song build_song();

// The track's step at a position in the 32-beat loop.
std::size_t track_step(const Track& track, double loop);

// The music at audio time t; updates the song's layer volumes.
double music_sample(double t, const MusicTimes& times, const ColourLevels& levels, Song& song);
