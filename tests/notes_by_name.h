// Note names in scientific pitch notation ("C#4", "0" for a rest) to their
// equal-tempered frequencies: 440 Hz multiplied by the semitone ratio once per
// semitone above A4, or divided by it once per semitone below, step by step.
#pragma once
#include <string_view>

inline double pitch(std::string_view name) {
    if (name == "0") return 0;
    constexpr int above_c[] = {9, 11, 0, 2, 4, 5, 7};  // A, B, C, D, E, F, G
    int semitones =
        above_c[name[0] - 'A'] + (name[1] == '#' ? 1 : 0) + (name.back() - '4') * 12 - 9;
    double f = 440.0;
    for (; semitones > 0; --semitones) f *= 1.05946309436;
    for (; semitones < 0; ++semitones) f /= 1.05946309436;
    return f;
}

// A waveform that answers with the frequency asked of it, over 4096 to stay
// within the output's range: a track or a voice built on it gives its gain
// times heard(the note it plays at that moment).
inline double note_asked(double, double f) { return f / 4096; }
inline double heard(std::string_view name) { return pitch(name) / 4096; }
