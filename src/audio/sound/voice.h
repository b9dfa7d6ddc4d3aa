// The sound effects: short note sequences, one-shot or repeating.
#pragma once
#include <span>

#include "audio/messages.h"
#include "audio/sound/wave.h"

struct Voice {
    Waveform waveform;
    std::span<const double> notes;  // played one after the other
    double duration;                // seconds for the whole table
    double period;                  // seconds after which it starts over; 0 = once
    double volume;
};

// The effect voice of a sound kind.
Voice effect_voice(SoundKind kind);

// The voice at audio time t, last started at `start`.
double sample_voice(const Voice& voice, double t, double start);
